#pragma once
// The program icon, drawn by code: three cubes of the game stacked in the well's colours.

#include "platform/bitmap.h"

constexpr int IconSize = 32;  // pixels, square

Bitmap ProgramIcon();
