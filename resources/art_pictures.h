#pragma once
// The program's own pictures as PNG files embedded at build time (made by tools/art).

#include <span>

std::span<const unsigned char> SpriteSheetPng();     // block0, 360 x 588
std::span<const unsigned char> WellBackgroundPng();  // bgd, 120 x 389
std::span<const unsigned char> TitleLogoPng();       // title0, 115 x 49
