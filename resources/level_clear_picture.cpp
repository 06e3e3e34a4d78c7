#include "resources/level_clear_picture.h"

#include <algorithm>
#include <array>

namespace {

// The twelve block colours, in the order of the block types.
constexpr std::array<Color, 12> CubeColors{0xFFFF00, 0xFF0000, 0x00FF00, 0x00FFFF,
                                           0xFF00FF, 0xFF8400, 0x0084FF, 0x8400FF,
                                           0xFF0084, 0xFF84FF, 0xFFFF84, 0x00FF84};

// A small cube seen from the front and a little from above right: a 14-pixel front face,
// with its top and right faces 4 pixels deep, in an 18 × 18 square.
constexpr int Face = 14;
constexpr int Depth = 4;
constexpr int CubeSize = Face + Depth;

Color Scaled(Color c, int percent) {
    auto channel = [&](int shift) { return Color(((c >> shift) & 0xFF) * percent / 100) << shift; };
    return channel(16) | channel(8) | channel(0);
}

void Put(Bitmap& b, int x, int y, Color c) {
    if (x >= 0 && y >= 0 && x < b.width() && y < b.height()) b.setPixel(x, y, c);
}

void PaintCube(Bitmap& b, int left, int top, Color color) {
    const Color front = Scaled(color, 85), side = Scaled(color, 65), edge = Scaled(color, 40);
    for (int r = 0; r < Depth; ++r) {  // the top face leans to the right as it goes back
        for (int i = 0; i < Face; ++i)
            Put(b, left + Depth - r + i, top + r, color);
    }
    for (int c = 0; c < Depth; ++c) {
        for (int i = 0; i < Face; ++i)
            Put(b, left + Face + c, top + Depth - c + i, side);
    }
    for (int y = 0; y < Face; ++y) {
        for (int x = 0; x < Face; ++x) {
            const bool border = x == 0 || y == 0 || x == Face - 1 || y == Face - 1;
            Put(b, left + x, top + Depth + y, border ? edge : front);
        }
    }
}

// A light sky, paler towards the bottom.
void PaintSky(Bitmap& b) {
    for (int y = 0; y < b.height(); ++y) {
        const int t = y * 100 / (b.height() - 1);
        const Color c =
            RGB(std::uint8_t(120 + 80 * t / 100), std::uint8_t(180 + 50 * t / 100), 255);
        for (int x = 0; x < b.width(); ++x)
            b.setPixel(x, y, c);
    }
}

// A cloud of three round puffs, the middle one the largest, its underside shaded.
struct Cloud {
    int x, y;  // centre of the middle puff
};

void PaintCloud(Bitmap& b, Cloud c) {
    struct Puff {
        int dx, dy, r;
    };
    constexpr std::array<Puff, 3> puffs{{{-12, 4, 8}, {0, 0, 11}, {13, 5, 8}}};
    for (const Puff& p : puffs) {
        const int px = c.x + p.dx, py = c.y + p.dy;
        for (int y = py - p.r; y <= py + p.r; ++y) {
            for (int x = px - p.r; x <= px + p.r; ++x) {
                const int dx = x - px, dy = y - py;
                if (dx * dx + dy * dy > p.r * p.r) continue;
                Put(b, x, y, y > c.y + 8 ? 0xE8F0FF : ColorWhite);
            }
        }
    }
}

// Kept clear of the middle, where the card's text stands.
void PaintClouds(Bitmap& b) {
    for (Cloud c : {Cloud{52, 33}, Cloud{163, 28}, Cloud{48, 124}, Cloud{178, 120}}) {
        PaintCloud(b, c);
    }
}

// Cubes along all four edges; the corners are shared by a row and a column.
void PaintCubeFrame(Bitmap& b) {
    constexpr int across = 12, down = 8;
    const int stepX = (b.width() - CubeSize) / (across - 1);
    int colour = 0;
    auto next = [&] { return CubeColors[colour++ % CubeColors.size()]; };
    for (int i = 0; i < across; ++i)
        PaintCube(b, i * stepX, 0, next());
    for (int j = 1; j < down; ++j) {
        const int top = j * (b.height() - CubeSize) / (down - 1);
        PaintCube(b, 0, top, next());
        PaintCube(b, b.width() - CubeSize, top, next());
    }
    for (int i = 1; i < across - 1; ++i) {
        PaintCube(b, i * stepX, b.height() - CubeSize, next());
    }
}

}  // namespace

Bitmap LevelClearPicture() {
    Bitmap b(LevelClearPictureWidth, LevelClearPictureHeight);
    PaintSky(b);
    PaintClouds(b);
    PaintCubeFrame(b);
    return b;
}
