#pragma once
// The sprite sheet block0 and the masking model that paints its cubes and shadows onto a
// picture. The well, the next-block preview and the options window's tiles all draw this way.
//
// Sheet layout (pixels): cube cells 30 x 42; the cube of value v (1..13), design d (0..2) and
// shade s (0..3) at (120d + 30s, 42(v - 1)); in the bottom band (top 546) the mask of design d
// at 120d, its top-face shadow at 120d + 30, the floor shadow of designs 1 and 2 at 120d + 60,
// and the solid gray floor shadow at 60.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/bitmap.h"

constexpr int SheetWidth = 360;
constexpr int SheetHeight = 588;
constexpr int SpriteWidth = 30;
constexpr int SpriteHeight = 42;
constexpr int TopShadowHeight = 28;
constexpr int FloorShadowHeight = 27;
constexpr int SheetBandTop = 546;  // masks and shadows
constexpr int DesignCount = 3;
constexpr int ShadeCount = 4;
constexpr int CubeColorCount = 13;  // cell values 1..13

constexpr int CubeCellLeft(int design, int shade) {
    return 120 * design + 30 * shade;
}
constexpr int CubeCellTop(int value) {
    return 42 * (value - 1);
}
constexpr int MaskLeft(int design) {
    return 120 * design;
}
constexpr int TopShadowLeft(int design) {
    return 120 * design + 30;
}
// FS(d): the floor-shadow cell of design d. Design 0 has none of its own and uses its
// top-face shadow.
constexpr int FloorShadowLeft(int design) {
    return 60 + 120 * design + (design == 0 ? -30 : 0);
}
constexpr int SolidFloorShadowLeft = 60;

// The colour of each cell value 1..13 (index value - 1) as the top face of shade 0.
constexpr std::array<Color, CubeColorCount> CubeTopColors{
    0xFFFF00, 0xFF0000, 0x00FF00, 0x00FFFF, 0xFF00FF, 0xFF8400, 0x0084FF,
    0x8400FF, 0xFF0084, 0xFF84FF, 0xFFFF84, 0x00FF84, 0xC0C0C0,
};
// Design 0's flat faces, by shade 0..3: the strongest channel of a colour of full strength;
// every channel is scaled by level / 255.
constexpr std::array<int, ShadeCount> FlatTopLevels{0xFF, 0xEF, 0xD6, 0xBF};
constexpr std::array<int, ShadeCount> FlatFrontLevels{0xEF, 0xD6, 0xBF, 0xAD};
constexpr std::array<int, ShadeCount> FlatRightLevels{0xBF, 0xAD, 0x94, 0x84};
// `base` with every channel scaled by level / 255, rounded.
Color ScaleColor(Color base, int level);

// Paints the cube of `value` in `design` and `shade` with its top-left at (p, q) of dst: the
// design's mask erases the silhouette to black, the cube cell then inverts it into the cube.
// Outside the silhouette dst is left as it was.
void PaintCube(Bitmap& dst, int p, int q, const Bitmap& sheet, int value, int design, int shade);
// Darkens, at (p, q), the top face of a cube whose sprite starts there.
void ApplyTopShadow(Bitmap& dst, int p, int q, const Bitmap& sheet, int design);
// Darkens the floor cell at (p, q); `height` rows of FS(design) are used.
void ApplyFloorShadow(Bitmap& dst, int p, int q, const Bitmap& sheet, int design,
                      int height = FloorShadowHeight);

// The requirements that the masking relies on, checked on a sheet: one line per problem
// found, none for a good sheet.
std::vector<std::string> SpriteSheetProblems(const Bitmap& sheet);
