#pragma once
// Pixels and block transfers: our stand-in for the device contexts of the pictures.

#include <cstdint>
#include <vector>

// 0x00RRGGBB, the way colours are written throughout the game.
using Color = std::uint32_t;

constexpr Color RGB(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return (Color(r) << 16) | (Color(g) << 8) | Color(b);
}

constexpr Color ColorWhite = 0xFFFFFF;
constexpr Color ColorBlack = 0x000000;
constexpr Color ColorLightGray = 0xC0C0C0;
constexpr Color ColorDarkGray = 0x808080;

// The raster operations the game uses, applied bit by bit to every pixel.
enum RasterOp {
    SRCCOPY,    // dest = src
    SRCAND,     // dest = dest AND src
    SRCINVERT,  // dest = dest XOR src
    SRCERASE,   // dest = src AND NOT dest
};

// A pixel as a bitmap holds it: its colour with the top byte set (0xFFRRGGBB), the layout the
// window system's 32-bit RGB pictures take, so showing a picture is a plain copy of its rows.
constexpr std::uint32_t OpaqueBits = 0xFF000000;

class Bitmap {
public:
    Bitmap() = default;
    Bitmap(int width, int height, Color fill = ColorWhite);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }

    // Colours here are the game's, 0x00RRGGBB.
    Color pixel(int x, int y) const { return pixels_[std::size_t(y) * width_ + x] & 0xFFFFFF; }
    void setPixel(int x, int y, Color c) { pixels_[std::size_t(y) * width_ + x] = c | OpaqueBits; }
    // The held pixels of row y (0xFFRRGGBB), the rows one after another with nothing between;
    // whoever writes here keeps the top byte set.
    std::uint32_t* row(int y) { return pixels_.data() + std::size_t(y) * width_; }
    const std::uint32_t* row(int y) const { return pixels_.data() + std::size_t(y) * width_; }

    void fill(Color c);
    // New size; what overlaps the old picture keeps its pixels, the rest takes `fill`.
    void resize(int width, int height, Color fill);

    bool operator==(const Bitmap& other) const = default;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;
};

// Copies w x h pixels from (sx, sy) of src onto (dx, dy) of dst, clipped to both bitmaps.
void BitBlt(Bitmap& dst, int dx, int dy, int w, int h, const Bitmap& src, int sx, int sy,
            RasterOp op);

// The two transfers that lay a masked picture over dst, in one pass: SRCERASE of `mask`, then
// SRCINVERT of `image`, both from (sx, sy). The result is that of the two BitBlt calls.
void BitBltMaskedImage(Bitmap& dst, int dx, int dy, int w, int h, const Bitmap& mask,
                       const Bitmap& image, int sx, int sy);

// Maps sw x sh pixels of src onto dw x dh of dst by plain pixel replication (no smoothing),
// clipped to both bitmaps, which must be two.
void StretchBlt(Bitmap& dst, int dx, int dy, int dw, int dh, const Bitmap& src, int sx, int sy,
                int sw, int sh, RasterOp op);

// A one-pixel line from (x1, y1) to (x2, y2); like the platform's line call, the end point
// itself is not drawn.
void DrawLine(Bitmap& dst, int x1, int y1, int x2, int y2, Color c);
