/*
 * Blends colours channel by channel, completes lines with their end pixel and tests points against
 * polygons.
 */
#include "tools/art/paint.h"

#include <cmath>

Color Mix(Color a, Color b, double t) {
    // Rounds to nearest: 28 towards 180 by 0.35 is 81.2, so 81.
    auto channel = [&](int shift) {
        const double ca = double((a >> shift) & 0xFF), cb = double((b >> shift) & 0xFF);
        return Color(std::lround(ca + (cb - ca) * t)) << shift;
    };
    return channel(16) | channel(8) | channel(0);
}

void Line(Bitmap& dst, int x1, int y1, int x2, int y2, Color c) {
    DrawLine(dst, x1, y1, x2, y2, c);
    if (x2 >= 0 && y2 >= 0 && x2 < dst.width() && y2 < dst.height()) dst.setPixel(x2, y2, c);
}

bool InPolygon(const std::vector<Point>& polygon, double x, double y) {
    bool in = false;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const auto [xi, yi] = polygon[i];
        const auto [xj, yj] = polygon[j];
        // Horizontal edges fail the first test, so yj - yi is never zero when dividing.
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
    }
    return in;
}
