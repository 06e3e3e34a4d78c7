// The cube sprite sheet: 13 colours x 3 designs x 4 shades, the masks and the shadows.
//
// Every colour is drawn from one short ladder of intensities (a darkening of the colour up to
// 1, a tint towards white above it), and the shaded designs dither between two neighbouring
// rungs, so the whole sheet keeps within 256 colours.

#include <algorithm>
#include <array>
#include <cmath>

#include "display/sprites.h"
#include "tools/art/art.h"
#include "tools/art/cube_geometry.h"

namespace {

constexpr double RoundedDesignRadius = 0.2;

// The intensity ladder; the flat design's face levels are rungs of it.
constexpr std::array<double, 15> Rungs{
    0x28 / 255.0, 0x3C / 255.0, 0x52 / 255.0, 0x63 / 255.0, 0x73 / 255.0,
    0x84 / 255.0, 0x94 / 255.0, 0xAD / 255.0, 0xBF / 255.0, 0xD6 / 255.0,
    0xEF / 255.0, 1.0,          1.2,          1.42,         1.7,
};

Color RungColor(Color base, double intensity) {
    if (intensity <= 1.0) return ScaleColor(base, int(std::lround(intensity * 255)));
    const double toWhite = (intensity - 1.0) * 0.8;
    auto channel = [&](int shift) {
        const double c = double((base >> shift) & 0xFF);
        return Color(std::lround(c + (255 - c) * toWhite)) << shift;
    };
    const Color c = channel(16) | channel(8) | channel(0);
    return c == ColorWhite ? 0xFEFEFE : c;
}

constexpr std::array<std::array<int, 4>, 4> Bayer{{
    {0, 8, 2, 10},
    {12, 4, 14, 6},
    {3, 11, 1, 9},
    {15, 7, 13, 5},
}};

// The colour of `intensity`, ordered-dithered between the two rungs around it.
Color DitheredColor(Color base, double intensity, int x, int y) {
    intensity = std::clamp(intensity, Rungs.front(), Rungs.back());
    std::size_t k = 0;
    while (k + 2 < Rungs.size() && Rungs[k + 1] <= intensity)
        ++k;
    const double t = (intensity - Rungs[k]) / (Rungs[k + 1] - Rungs[k]);
    const double threshold = (Bayer[y & 3][x & 3] + 0.5) / 16;
    return RungColor(base, t > threshold ? Rungs[k + 1] : Rungs[k]);
}

double ShadeFactor(int shade) {
    return FlatTopLevels[shade] / 255.0;
}

int FlatLevel(Face face, int shade) {
    switch (face) {
        case Face::Top:
            return FlatTopLevels[shade];
        case Face::Front:
            return FlatFrontLevels[shade];
        default:
            return FlatRightLevels[shade];
    }
}

bool Inside(const CubeTrace& t, int x, int y) {
    return x >= 0 && y >= 0 && x < SpriteWidth && y < SpriteHeight && t[y][x].inside;
}

// Design 0: three flat faces.
Color FlatPixel(const CubeTrace& t, Color base, int shade, int x, int y) {
    return ScaleColor(base, FlatLevel(t[y][x].face, shade));
}

// Design 1: the flat faces with a soft dithered gradient, a dark outline around the
// silhouette, dark creases between the faces and a bright rim along the top face's far edges.
Color OutlinedPixel(const CubeTrace& t, Color base, int shade, int x, int y) {
    const SurfacePoint& p = t[y][x];
    const double k = ShadeFactor(shade);
    if (!Inside(t, x - 1, y) || !Inside(t, x + 1, y) || !Inside(t, x, y - 1) ||
        !Inside(t, x, y + 1))
        return RungColor(base, Rungs[1] * k + 0.02);
    const bool crease = (Inside(t, x + 1, y) && t[y][x + 1].face != p.face) ||
                        (Inside(t, x, y + 1) && t[y + 1][x].face != p.face);
    if (crease) return DitheredColor(base, 0.42 * k, x, y);
    double level = FlatLevel(p.face, shade) / 255.0;
    double along = 0;  // 0 at the face's lit corner .. 1 at the far one
    switch (p.face) {
        case Face::Top:
            along = (p.at.x + (1 - p.at.y)) / 2;
            break;
        case Face::Front:
            along = (p.at.x + (1 - p.at.z)) / 2;
            break;
        default:
            along = ((1 - p.at.y) + (1 - p.at.z)) / 2;
            break;
    }
    const bool rim = p.face == Face::Top && (!Inside(t, x, y - 2) || !Inside(t, x - 2, y));
    if (rim) return DitheredColor(base, 1.3 * k, x, y);
    level *= 1.08 - 0.16 * along;
    return DitheredColor(base, level, x, y);
}

// Design 2: a rounded cube lit from the upper left front, with a glossy highlight.
Color RoundedPixel(const CubeTrace& t, Color base, int shade, int x, int y) {
    const Vec3 n = t[y][x].normal;
    const double top = std::max(n.z, 0.0), front = std::max(-n.y, 0.0), right = std::max(n.x, 0.0);
    const double sum = top * top + front * front + right * right;
    double level = (top * top * 1.0 + front * front * 0.9 + right * right * 0.66) / sum;
    // Darker where the surface turns away from the viewer, so neighbours stay apart.
    const Vec3 view{0.243, -0.566, 0.788};
    const double facing = n.x * view.x + n.y * view.y + n.z * view.z;
    level *= 0.62 + 0.38 * std::clamp((facing - 0.25) / 0.45, 0.0, 1.0);
    // Highlight: half-vector of the light (upper left front) and the view.
    const Vec3 half{-0.026, -0.534, 0.845};
    const double gloss = std::max(0.0, n.x * half.x + n.y * half.y + n.z * half.z);
    level += 0.5 * std::pow(gloss, 60);
    // A soft sheen on the top, towards the light.
    const Vec3 at = t[y][x].at;
    const double du = at.x - 0.32, dv = at.y - 0.68;
    const double sheen = std::max(0.0, 1.0 - std::sqrt(du * du + dv * dv) / 0.3);
    level += 0.3 * sheen * sheen * std::max(0.0, n.z);
    return DitheredColor(base, level * ShadeFactor(shade), x, y);
}

using PixelRule = Color (*)(const CubeTrace&, Color, int, int, int);

void PaintCubeCell(Bitmap& sheet, const CubeTrace& t, PixelRule rule, int value, int design,
                   int shade) {
    const Color base = CubeTopColors[value - 1];
    for (int y = 0; y < SpriteHeight; ++y)
        for (int x = 0; x < SpriteWidth; ++x)
            if (t[y][x].inside)
                sheet.setPixel(CubeCellLeft(design, shade) + x, CubeCellTop(value) + y,
                               rule(t, base, shade, x, y));
}

void PaintMask(Bitmap& sheet, const CubeTrace& t, int left) {
    for (int y = 0; y < SpriteHeight; ++y)
        for (int x = 0; x < SpriteWidth; ++x)
            if (t[y][x].inside) sheet.setPixel(left + x, SheetBandTop + y, ColorBlack);
}

// The top face's rhombus (corners rounded as the design's cube), within the silhouette.
bool InShadow(const CubeTrace& t, double rounding, int x, int y) {
    return t[y][x].inside && InRoundedSquare(TopPlanePoint(x, y), rounding);
}

void PaintShadow(Bitmap& sheet, const CubeTrace& t, double rounding, int left, bool solid) {
    for (int y = 0; y < SpriteHeight; ++y)
        for (int x = 0; x < SpriteWidth; ++x)
            if (InShadow(t, rounding, x, y)) {
                if (solid)
                    sheet.setPixel(left + x, SheetBandTop + y, ColorDarkGray);
                else if ((x + y) % 2 == 0)
                    sheet.setPixel(left + x, SheetBandTop + y, ColorBlack);
            }
}

}  // namespace

Bitmap PaintSpriteSheet() {
    Bitmap sheet(SheetWidth, SheetHeight, ColorWhite);
    const CubeTrace sharp = TraceCube(0);
    const CubeTrace rounded = TraceCube(RoundedDesignRadius);
    struct Design {
        const CubeTrace& trace;
        PixelRule rule;
        double rounding;
    };
    const std::array<Design, DesignCount> designs{
        Design{sharp, FlatPixel, 0}, Design{sharp, OutlinedPixel, 0},
        Design{rounded, RoundedPixel, RoundedDesignRadius}};
    for (int d = 0; d < DesignCount; ++d) {
        const Design& design = designs[d];
        for (int v = 1; v <= CubeColorCount; ++v)
            for (int s = 0; s < ShadeCount; ++s)
                PaintCubeCell(sheet, design.trace, design.rule, v, d, s);
        PaintMask(sheet, design.trace, MaskLeft(d));
        PaintShadow(sheet, design.trace, design.rounding, TopShadowLeft(d), false);
        if (d > 0) PaintShadow(sheet, design.trace, design.rounding, FloorShadowLeft(d), false);
    }
    PaintShadow(sheet, sharp, 0, SolidFloorShadowLeft, true);
    return sheet;
}
