#pragma once
// The game's own pictures, painted by code: deterministic, so every build embeds the same art.

#include "platform/bitmap.h"

// The cube sprite sheet block0, 360 x 588, at most 256 colours.
Bitmap PaintSpriteSheet();
// The well background bgd, 120 x 389: sky, clouds and the far parts of the well.
Bitmap PaintWellBackground();
// The title logo title0, 115 x 49.
Bitmap PaintTitleLogo();
