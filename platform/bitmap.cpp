#include "platform/bitmap.h"

#include <algorithm>
#include <cstdlib>

Bitmap::Bitmap(int width, int height, Color fill)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(std::size_t(width_) * height_, fill) {}

void Bitmap::fill(Color c) { std::fill(pixels_.begin(), pixels_.end(), c); }

void Bitmap::resize(int width, int height, Color fill) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == width_ && height == height_) return;
    Bitmap next(width, height, fill);
    BitBlt(next, 0, 0, std::min(width, width_), std::min(height, height_), *this, 0, 0, SRCCOPY);
    *this = std::move(next);
}

namespace {

// Applies op to n pixels of one row.
inline void applyRow(Color* d, const Color* s, int n, RasterOp op) {
    switch (op) {
        case SRCCOPY:
            std::copy(s, s + n, d);
            break;
        case SRCAND:
            for (int i = 0; i < n; ++i) d[i] &= s[i];
            break;
        case SRCINVERT:
            for (int i = 0; i < n; ++i) d[i] ^= s[i];
            break;
        case SRCERASE:
            for (int i = 0; i < n; ++i) d[i] = s[i] & ~d[i] & 0xFFFFFF;
            break;
    }
}

}  // namespace

void BitBlt(Bitmap& dst, int dx, int dy, int w, int h, const Bitmap& src, int sx, int sy,
            RasterOp op) {
    // Clip against the source and the destination together.
    if (sx < 0) { dx -= sx; w += sx; sx = 0; }
    if (sy < 0) { dy -= sy; h += sy; sy = 0; }
    if (dx < 0) { sx -= dx; w += dx; dx = 0; }
    if (dy < 0) { sy -= dy; h += dy; dy = 0; }
    w = std::min({w, src.width() - sx, dst.width() - dx});
    h = std::min({h, src.height() - sy, dst.height() - dy});
    if (w <= 0 || h <= 0) return;
    for (int y = 0; y < h; ++y) applyRow(dst.row(dy + y) + dx, src.row(sy + y) + sx, w, op);
}

void StretchBlt(Bitmap& dst, int dx, int dy, int dw, int dh, const Bitmap& src, int sx, int sy,
                int sw, int sh, RasterOp op) {
    if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return;
    if (dw == sw && dh == sh) {
        BitBlt(dst, dx, dy, dw, dh, src, sx, sy, op);
        return;
    }
    // Source column for every destination column, computed once per call.
    std::vector<Color> line(static_cast<std::size_t>(dw));
    std::vector<int> columnOf(static_cast<std::size_t>(dw));
    for (int i = 0; i < dw; ++i) columnOf[i] = sx + int((long long)i * sw / dw);

    const int x0 = std::max(0, -dx);
    const int x1 = std::min(dw, dst.width() - dx);
    if (x0 >= x1) return;
    int lastSrcY = -1;
    for (int j = 0; j < dh; ++j) {
        const int ty = dy + j;
        if (ty < 0 || ty >= dst.height()) continue;
        const int srcY = sy + int((long long)j * sh / dh);
        if (srcY < 0 || srcY >= src.height()) continue;
        if (srcY != lastSrcY) {
            const Color* s = src.row(srcY);
            for (int i = x0; i < x1; ++i) {
                const int c = columnOf[i];
                line[i] = (c >= 0 && c < src.width()) ? s[c] : dst.row(ty)[dx + i];
            }
            lastSrcY = srcY;
        }
        applyRow(dst.row(ty) + dx + x0, line.data() + x0, x1 - x0, op);
    }
}

void DrawLine(Bitmap& dst, int x1, int y1, int x2, int y2, Color c) {
    // Bresenham, end point excluded.
    int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
    int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    int x = x1, y = y1;
    while (x != x2 || y != y2) {
        if (x >= 0 && y >= 0 && x < dst.width() && y < dst.height()) dst.setPixel(x, y, c);
        int e2 = 2 * err;
        if (e2 >= dy) { err += dy; x += sx; }
        if (e2 <= dx) { err += dx; y += sy; }
    }
}
