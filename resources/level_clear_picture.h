#pragma once
// The picture of the level-clear card: a frame of coloured cubes around a sky with clouds,
// 227 × 159 pixels. Its middle stays light, for the card's blue text.

#include "platform/bitmap.h"

constexpr int LevelClearPictureWidth = 227;
constexpr int LevelClearPictureHeight = 159;

Bitmap LevelClearPicture();
