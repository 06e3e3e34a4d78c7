#include "platform/bitmap.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#if defined(__x86_64__)
#include <tmmintrin.h>
#endif

Bitmap::Bitmap(int width, int height, Color fill)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(std::size_t(width_) * height_, fill | OpaqueBits) {}

void Bitmap::fill(Color c) {
    std::fill(pixels_.begin(), pixels_.end(), c | OpaqueBits);
}

void Bitmap::resize(int width, int height, Color fill) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == width_ && height == height_) return;
    Bitmap next(width, height, fill);
    // Only the overlap of old and new is copied; the rest keeps the fill that next was built with.
    // Going from 10x4 to 6x8 copies 6x4 pixels and leaves the four rows below in the fill colour.
    BitBlt(next, 0, 0, std::min(width, width_), std::min(height, height_), *this, 0, 0, SRCCOPY);
    *this = std::move(next);
}

namespace {

// Applies op to n held pixels of one row. Both top bytes are set: AND keeps it, the others
// set it again.
inline void applyRow(std::uint32_t* d, const std::uint32_t* s, int n, RasterOp op) {
    switch (op) {
        case SRCCOPY:
            std::copy(s, s + n, d);
            break;
        case SRCAND:
            for (int i = 0; i < n; ++i) d[i] &= s[i];
            break;
        case SRCINVERT:
            for (int i = 0; i < n; ++i)
                d[i] = (d[i] ^ s[i]) | OpaqueBits;
            break;
        case SRCERASE:
            for (int i = 0; i < n; ++i)
                d[i] = (s[i] & ~d[i]) | OpaqueBits;
            break;
    }
}

// A transfer's rectangle clipped to the source and the destination together; empty when
// nothing is left.
struct BlitSpan {
    int dx, dy, w, h, sx, sy;
    bool empty() const { return w <= 0 || h <= 0; }
};

BlitSpan ClipBlit(const Bitmap& dst, const Bitmap& src, BlitSpan b) {
    if (b.sx < 0) { b.dx -= b.sx; b.w += b.sx; b.sx = 0; }
    if (b.sy < 0) { b.dy -= b.sy; b.h += b.sy; b.sy = 0; }
    if (b.dx < 0) { b.sx -= b.dx; b.w += b.dx; b.dx = 0; }
    if (b.dy < 0) { b.sy -= b.dy; b.h += b.dy; b.dy = 0; }
    b.w = std::min({b.w, src.width() - b.sx, dst.width() - b.dx});
    b.h = std::min({b.h, src.height() - b.sy, dst.height() - b.dy});
    return b;
}

}  // namespace

void BitBlt(Bitmap& dst, int dx, int dy, int w, int h, const Bitmap& src, int sx, int sy,
            RasterOp op) {
    const BlitSpan b = ClipBlit(dst, src, {dx, dy, w, h, sx, sy});
    if (b.empty()) return;
    for (int y = 0; y < b.h; ++y)
        applyRow(dst.row(b.dy + y) + b.dx, src.row(b.sy + y) + b.sx, b.w, op);
}

void BitBltMaskedImage(Bitmap& dst, int dx, int dy, int w, int h, const Bitmap& mask,
                       const Bitmap& image, int sx, int sy) {
    // Each transfer clips to its own source; only for one size do they cover the same pixels.
    if (mask.width() != image.width() || mask.height() != image.height()) {
        BitBlt(dst, dx, dy, w, h, mask, sx, sy, SRCERASE);
        BitBlt(dst, dx, dy, w, h, image, sx, sy, SRCINVERT);
        return;
    }
    const BlitSpan b = ClipBlit(dst, mask, {dx, dy, w, h, sx, sy});
    if (b.empty()) return;
    for (int y = 0; y < b.h; ++y) {
        std::uint32_t* d = dst.row(b.dy + y) + b.dx;
        const std::uint32_t* m = mask.row(b.sy + y) + b.sx;
        const std::uint32_t* i = image.row(b.sy + y) + b.sx;
        // The erase clears the top byte and the image's sets it again, as the two passes do.
        for (int x = 0; x < b.w; ++x)
            d[x] = ((m[x] & ~d[x]) ^ i[x]) | OpaqueBits;
    }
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

#if defined(__x86_64__)
// Destination pixels 4q..4q+3 of a stretched row take the source pixels from `base` on that
// one byte shuffle names.
struct Quad {
    int base;
    __m128i order;
};

__attribute__((target("ssse3"))) void ShuffleQuads(const std::vector<Quad>& quads,
                                                   const std::uint32_t* row, std::uint32_t* line) {
    for (const Quad& q : quads) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + q.base));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(line), _mm_shuffle_epi8(v, q.order));
        line += 4;
    }
}
// Nearly every x86-64 processor has the byte shuffle; the others take the plain loop.
const bool HasByteShuffle = __builtin_cpu_supports("ssse3");
#endif

// One destination row's worth of a stretched source row: line[i] = row[columnOf[i]], where
// the source column of destination column `first + i` never decreases with i.
class RowStretcher {
public:
    RowStretcher(int first, int last, int sx, int sw, int dw, int srcWidth) {
        const int n = last - first;
        columnOf_.resize(std::size_t(n));
        for (int i = 0; i < n; ++i)
            columnOf_[i] = sx + int(std::int64_t(first + i) * sw / dw);
#if defined(__x86_64__)
        // Growing (the larger window sizes), four neighbouring destination pixels read at most
        // four neighbouring source pixels: one load and one shuffle give all four.
        if (dw < sw || !HasByteShuffle) return;
        for (int i = 0; i + 4 <= n && columnOf_[i] + 4 <= srcWidth; i += 4) {
            alignas(16) std::uint8_t order[16];
            for (int k = 0; k < 16; ++k)
                order[k] = std::uint8_t(4 * (columnOf_[i + k / 4] - columnOf_[i]) + k % 4);
            quads_.push_back({columnOf_[i], _mm_load_si128(reinterpret_cast<__m128i*>(order))});
        }
#endif
    }

    void stretch(const std::uint32_t* row, std::uint32_t* line) const {
        std::size_t done = 0;
#if defined(__x86_64__)
        if (!quads_.empty()) ShuffleQuads(quads_, row, line);
        done = 4 * quads_.size();
#endif
        for (std::size_t i = done; i < columnOf_.size(); ++i)
            line[i] = row[columnOf_[i]];
    }

private:
    std::vector<int> columnOf_;
#if defined(__x86_64__)
    std::vector<Quad> quads_;
#endif
};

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

    // Each source row is stretched once, however many destination rows repeat it. A plain
    // copy stretches straight into the first of them and copies that row to the others.
    const RowStretcher stretcher(cols.first, cols.last, sx, sw, dw, src.width());
    std::vector<std::uint32_t> buffer(op == SRCCOPY ? 0 : static_cast<std::size_t>(n));
    const std::uint32_t* line = nullptr;
    int lineRow = -1;
    for (int j = rows.first; j < rows.last; ++j) {
        std::uint32_t* to = dst.row(dy + j) + dx + cols.first;
        const int srcY = sy + int(std::int64_t(j) * sh / dh);
        if (srcY != lineRow) {
            lineRow = srcY;
            if (op == SRCCOPY) {
                stretcher.stretch(src.row(srcY), to);
                line = to;
                continue;
            }
            stretcher.stretch(src.row(srcY), buffer.data());
            line = buffer.data();
        }
        applyRow(to, line, n, op);
    }
}

void DrawLine(Bitmap& dst, int x1, int y1, int x2, int y2, Color c) {
    // Bresenham, end point excluded.
    int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
    int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    int x = x1, y = y1;
    while (x != x2 || y != y2) {
        // Clipping is done per pixel, so a line that starts outside the bitmap keeps its exact
        // slope where it enters.
        if (x >= 0 && y >= 0 && x < dst.width() && y < dst.height()) dst.setPixel(x, y, c);
        int e2 = 2 * err;
        if (e2 >= dy) { err += dy; x += sx; }
        if (e2 <= dx) { err += dx; y += sy; }
    }
}
