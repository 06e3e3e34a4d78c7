#pragma once
// The program's own pictures, painted by tools/art at build time and embedded packed.

#include "resources/packed_picture.h"

PackedPicture SpriteSheetPicture();     // block0, 360 x 588
PackedPicture WellBackgroundPicture();  // bgd, 120 x 389
PackedPicture TitleLogoPicture();       // title0, 115 x 49
