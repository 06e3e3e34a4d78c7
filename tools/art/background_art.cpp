// The well background: a light-blue sky with white clouds, behind the well's glass walls,
// its floor with the 4 x 4 grid, and the far edges.

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/art/art.h"
#include "tools/art/paint.h"

namespace {

constexpr int Width = 120, Height = 389;
constexpr Color EdgeGray = 0x848484;
constexpr Color GridGray = 0xC6C6C6;

// Floor corners: front left, back left, back right, front right.
const std::vector<Point> Floor{{0, 353}, {36, 285}, {119, 320}, {84, 388}};
const std::vector<Point> LeftWall{{0, 112}, {36, 45}, {36, 285}, {0, 353}};
const std::vector<Point> BackWall{{36, 45}, {119, 81}, {119, 320}, {36, 285}};

Color SkyAt(int y) {
    const double t = double(y) / (Height - 1);
    return Mix(0x6FB4EC, 0xD2ECFC, std::pow(t, 0.8));
}

struct Puff {
    double x, y, rx, ry;
};

// Each cloud is a few overlapping puffs: white on top, a little blue-gray underneath.
const std::vector<std::vector<Puff>> Clouds{
    {{14, 22, 13, 7}, {28, 17, 11, 9}, {40, 23, 12, 6}, {24, 26, 16, 5}},
    {{84, 40, 12, 6}, {97, 34, 10, 8}, {109, 41, 11, 6}, {96, 44, 15, 4}},
    {{20, 150, 11, 5}, {31, 145, 9, 7}, {43, 151, 10, 5}},
    {{78, 205, 13, 6}, {92, 199, 10, 8}, {104, 206, 12, 5}, {90, 209, 17, 4}},
    {{10, 258, 9, 4}, {20, 254, 8, 6}, {30, 259, 9, 4}},
};

// 0 outside, up to 1 at a puff's heart, with a soft one-pixel rim.
double CloudCover(const std::vector<Puff>& cloud, double x, double y, double& depth) {
    double cover = 0;
    depth = 0;
    for (const Puff& p : cloud) {
        const double dx = (x - p.x) / p.rx, dy = (y - p.y) / p.ry;
        const double r = std::sqrt(dx * dx + dy * dy);
        const double c = std::clamp((1.0 - r) * 4.0, 0.0, 1.0);
        if (c > cover) {
            cover = c;
            depth = std::clamp(dy, 0.0, 1.0);  // lower half of a puff is in its own shade
        }
    }
    return cover;
}

void PaintSky(Bitmap& bgd) {
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            Color c = SkyAt(y);
            for (const auto& cloud : Clouds) {
                double depth = 0;
                const double cover = CloudCover(cloud, x + 0.5, y + 0.5, depth);
                if (cover > 0) c = Mix(c, Mix(0xFFFFFF, 0xD8E4F0, depth * 0.9), cover);
            }
            bgd.setPixel(x, y, c);
        }
}

// The glass walls and the floor tint what lies behind them.
void PaintWell(Bitmap& bgd) {
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            const Color c = bgd.pixel(x, y);
            if (InPolygon(Floor, px, py))
                bgd.setPixel(x, y, Mix(c, 0xE8EEF4, 0.75));
            else if (InPolygon(LeftWall, px, py))
                bgd.setPixel(x, y, Mix(c, 0x3A6A9A, 0.10));
            else if (InPolygon(BackWall, px, py))
                bgd.setPixel(x, y, Mix(c, 0x3A6A9A, 0.16));
        }
}

Point Between(Point a, Point b, double t) {
    return {a.first + (b.first - a.first) * t, a.second + (b.second - a.second) * t};
}

void LineBetween(Bitmap& bgd, Point a, Point b, Color c) {
    Line(bgd, int(std::lround(a.first)), int(std::lround(a.second)), int(std::lround(b.first)),
         int(std::lround(b.second)), c);
}

void PaintFloorGrid(Bitmap& bgd) {
    const Point fl = Floor[0], bl = Floor[1], br = Floor[2], fr = Floor[3];
    for (int i = 1; i < 4; ++i) {
        const double t = i / 4.0;
        LineBetween(bgd, Between(fl, bl, t), Between(fr, br, t), GridGray);
        LineBetween(bgd, Between(fl, fr, t), Between(bl, br, t), GridGray);
    }
    for (std::size_t i = 0; i < Floor.size(); ++i)
        LineBetween(bgd, Floor[i], Floor[(i + 1) % Floor.size()], EdgeGray);
}

void PaintFarEdges(Bitmap& bgd) {
    Line(bgd, 0, 112, 0, 353, EdgeGray);
    Line(bgd, 36, 45, 36, 285, EdgeGray);
    Line(bgd, 119, 81, 119, 320, EdgeGray);
    Line(bgd, 0, 112, 36, 45, EdgeGray);
    Line(bgd, 36, 45, 119, 81, EdgeGray);
}

}  // namespace

Bitmap PaintWellBackground() {
    Bitmap bgd(Width, Height, ColorWhite);
    PaintSky(bgd);
    PaintWell(bgd);
    PaintFloorGrid(bgd);
    PaintFarEdges(bgd);
    return bgd;
}
