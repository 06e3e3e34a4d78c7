#include "platform/bitmap.h"

#include <algorithm>
#include <cstdint>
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

namespace {

// The destination offsets [first, last) of a stretch along one axis that land inside the
// destination (0..dstLimit) and read a source index inside the source (0..srcLimit). Source
// index of offset i: s0 + floor(i * sn / dn), which never decreases with i.
struct StretchSpan {
    int first, last;
};

StretchSpan ClipStretch(int d0, int dn, int dstLimit, int s0, int sn, int srcLimit) {
    auto sourceOf = [&](int i) { return s0 + int(std::int64_t(i) * sn / dn); };
    int first = std::max(0, -d0);
    int last = std::min(dn, dstLimit - d0);
    while (first < last && sourceOf(first) < 0) ++first;
    while (last > first && sourceOf(last - 1) >= srcLimit) --last;
    return {first, last};
}

}  // namespace

void StretchBlt(Bitmap& dst, int dx, int dy, int dw, int dh, const Bitmap& src, int sx, int sy,
                int sw, int sh, RasterOp op) {
    if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return;
    if (dw == sw && dh == sh) {
        BitBlt(dst, dx, dy, dw, dh, src, sx, sy, op);
        return;
    }
    const StretchSpan cols = ClipStretch(dx, dw, dst.width(), sx, sw, src.width());
    const StretchSpan rows = ClipStretch(dy, dh, dst.height(), sy, sh, src.height());
    const int n = cols.last - cols.first;
    if (n <= 0 || rows.first >= rows.last) return;

    // Source column of every destination column, once per call.
    std::vector<int> columnOf(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) columnOf[i] = sx + int(std::int64_t(cols.first + i) * sw / dw);
    std::vector<Color> line(static_cast<std::size_t>(n));
    int lineRow = -1;
    for (int j = rows.first; j < rows.last; ++j) {
        const int srcY = sy + int(std::int64_t(j) * sh / dh);
        if (srcY != lineRow) {
            const Color* s = src.row(srcY);
            for (int i = 0; i < n; ++i) line[i] = s[columnOf[i]];
            lineRow = srcY;
        }
        applyRow(dst.row(dy + j) + dx + cols.first, line.data(), n, op);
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
