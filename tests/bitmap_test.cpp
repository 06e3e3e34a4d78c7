#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "platform/bitmap.h"
#include "resources/art_pictures.h"
#include "resources/icon.h"
#include "resources/level_clear_picture.h"
#include "resources/packed_picture.h"
#include "tests/numbered_bitmap.h"

namespace {

Color Apply(Color d, Color s, RasterOp op) {
    switch (op) {
        case SRCCOPY:
            return s;
        case SRCAND:
            return d & s;
        case SRCINVERT:
            return d ^ s;
        case SRCERASE:
            // ~d also sets the bits above the 24 colour bits; the mask keeps them out of the
            // result.
            return s & ~d & 0xFFFFFF;
    }
    return d;
}

// The stretch written the slow way: destination pixel (dx + i, dy + j) takes source pixel
// (sx + floor(i * sw / dw), sy + floor(j * sh / dh)) when both lie inside their bitmaps.
void SlowStretch(Bitmap& dst, int dx, int dy, int dw, int dh, const Bitmap& src, int sx, int sy,
                 int sw, int sh, RasterOp op) {
    for (int j = 0; j < dh; ++j)
        for (int i = 0; i < dw; ++i) {
            const int tx = dx + i, ty = dy + j;
            // The product is formed in 64 bits before dividing. As i and j start at 0, the integer
            // division is a true floor: with sw 2 and dw 4, i = 3 gives 6 / 4 = 1. Equal sizes
            // reduce it to sx + i, which lets the same reference check BitBlt.
            const int fx = sx + int(std::int64_t(i) * sw / dw),
                      fy = sy + int(std::int64_t(j) * sh / dh);
            // Pixels outside are skipped, not clamped, and the scale still comes from the full
            // rectangle, so clipping never shifts the pixels that remain.
            if (tx < 0 || ty < 0 || tx >= dst.width() || ty >= dst.height()) continue;
            if (fx < 0 || fy < 0 || fx >= src.width() || fy >= src.height()) continue;
            dst.setPixel(tx, ty, Apply(dst.pixel(tx, ty), src.pixel(fx, fy), op));
        }
}

constexpr RasterOp AllOps[] = {SRCCOPY, SRCAND, SRCINVERT, SRCERASE};

// The held pixels whose top byte is not set, as "x,y" texts (the first few).
std::string UnsetTopBytes(const Bitmap& b) {
    std::string found;
    int count = 0;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            if ((b.row(y)[x] & OpaqueBits) != OpaqueBits && count++ < 4)
                found += std::to_string(x) + ',' + std::to_string(y) + ' ';
    return found;
}

}  // namespace

TEST(RasterOps, CombineEveryBitAsTheirFormulas) {
    // The top bytes 0F and 55 pair every combination of a destination and a source bit. For
    // SRCERASE the bytes give 55 & F0 = 50, 55 & CC = 44 and AA & 33 = 22.
    const Color d = 0x0F33CC, s = 0x5555AA;
    struct Case {
        RasterOp op;
        Color result;
    };
    const Case cases[] = {
        {SRCCOPY, 0x5555AA}, {SRCAND, 0x051188}, {SRCINVERT, 0x5A6666}, {SRCERASE, 0x504422}};
    for (const Case& c : cases) {
        Bitmap dst(1, 1, d), src(1, 1, s);
        BitBlt(dst, 0, 0, 1, 1, src, 0, 0, c.op);
        EXPECT_EQ(dst.pixel(0, 0), c.result) << c.op;
    }
}

TEST(RasterOps, EraseThenInvertPaintsThroughAMask) {
    // The masking model of the sprites: white outside the silhouette leaves the picture alone.
    Bitmap dst(2, 1, 0x336699), mask(2, 1, ColorWhite), cube(2, 1, ColorWhite);
    mask.setPixel(1, 0, ColorBlack);
    cube.setPixel(1, 0, 0xFF8400);
    // The order matters. Under white, the erase leaves ~d (0xCC9966) and the invert with white
    // turns it back into 0x336699; under black, the erase leaves 0 and the invert puts in the
    // cube's colour.
    BitBlt(dst, 0, 0, 2, 1, mask, 0, 0, SRCERASE);
    BitBlt(dst, 0, 0, 2, 1, cube, 0, 0, SRCINVERT);
    EXPECT_EQ(dst.pixel(0, 0), 0x336699u);
    EXPECT_EQ(dst.pixel(1, 0), 0xFF8400u);
}

TEST(BitBltClipping, KeepsToBothBitmapsOnEverySide) {
    const Bitmap src = Numbered(7, 5, 0x123456);
    struct Case {
        int dx, dy, w, h, sx, sy;
    };
    const Case cases[] = {
        {2, 1, 3, 2, 1, 1},    // inside
        {-2, -1, 6, 4, 0, 0},  // off the destination's top left
        {6, 4, 9, 9, 0, 0},    // past the destination's bottom right
        {1, 1, 9, 9, 3, 2},    // past the source's bottom right
        {1, 2, 5, 5, -2, -3},  // before the source's top left
        {0, 0, 0, 3, 0, 0},    // nothing
        {20, 0, 3, 3, 0, 0},   // wholly outside
    };
    for (const Case& c : cases)
        for (RasterOp op : AllOps) {
            Bitmap fast = Numbered(9, 6, 0xABCDEF), slow = fast;
            BitBlt(fast, c.dx, c.dy, c.w, c.h, src, c.sx, c.sy, op);
            SlowStretch(slow, c.dx, c.dy, c.w, c.h, src, c.sx, c.sy, c.w, c.h, op);
            EXPECT_EQ(fast, slow) << c.dx << ',' << c.dy << ' ' << c.w << 'x' << c.h << " from "
                                  << c.sx << ',' << c.sy << " op " << op;
        }
}

TEST(MaskedImage, GivesWhatTheEraseAndTheInvertGiveOnEverySide) {
    // Masks and images as the cached columns hold them: white outside the silhouettes,
    // numbered inside, so that every bit of the formula shows.
    Bitmap mask = Numbered(7, 5, 0x0F0F0F), image = Numbered(7, 5, 0x3C3C3C);
    for (int x = 0; x < 7; ++x) {
        mask.setPixel(x, 0, ColorWhite);
        image.setPixel(x, 0, ColorWhite);
    }
    const Bitmap taller = Numbered(7, 9, 0x5A5A5A);
    struct Case {
        const char* name;
        int dx, dy, w, h, sx, sy;
        const Bitmap* image;
    };
    const Case cases[] = {
        {"inside", 2, 1, 3, 2, 1, 1, &image},
        {"off the top left", -2, -1, 6, 4, 0, 0, &image},
        {"past the bottom right", 6, 4, 9, 9, 0, 0, &image},
        {"past the sources", 1, 1, 9, 9, 3, 2, &image},
        {"before the sources", 1, 2, 5, 5, -2, -3, &image},
        {"nothing", 0, 0, 0, 3, 0, 0, &image},
        {"an image taller than its mask", 0, 0, 7, 9, 0, 0, &taller},
    };
    for (const Case& c : cases) {
        Bitmap fused = Numbered(9, 6, 0xABCDEF), twice = fused;
        BitBltMaskedImage(fused, c.dx, c.dy, c.w, c.h, mask, *c.image, c.sx, c.sy);
        BitBlt(twice, c.dx, c.dy, c.w, c.h, mask, c.sx, c.sy, SRCERASE);
        BitBlt(twice, c.dx, c.dy, c.w, c.h, *c.image, c.sx, c.sy, SRCINVERT);
        EXPECT_EQ(fused, twice) << c.name;
        EXPECT_EQ(UnsetTopBytes(fused), "") << c.name;
    }
}

TEST(StretchBltReplication, DestinationPixelTakesTheFlooredSourcePixel) {
    // The frame of the well onto the larger window sizes.
    const Bitmap frame = Numbered(120, 389, 0x0F0F0F);
    Bitmap big(204, 661, ColorBlack);
    StretchBlt(big, 0, 0, 204, 661, frame, 0, 0, 120, 389, SRCCOPY);
    // No clipping takes part here: the last column, 203 * 120 / 204, maps to 119 and the last row,
    // 660 * 389 / 661, to 388.
    for (int j = 0; j < 661; ++j)
        for (int i = 0; i < 204; ++i)
            ASSERT_EQ(big.pixel(i, j), frame.pixel(i * 120 / 204, j * 389 / 661)) << i << ',' << j;
}

TEST(StretchBltReplication, MatchesTheSlowFormulaWhenClippedAndShrinking) {
    // The fixed seed repeats the same rounds on each run, so a failure can be reproduced.
    std::mt19937 rng(7);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const Bitmap src = Numbered(23, 17, 0x00FF00);
    for (int round = 0; round < 400; ++round) {
        // The ranges let both rectangles stick out on any side: the destination is 31 by 29, the
        // source 23 by 17.
        const int dx = pick(-10, 20), dy = pick(-10, 20), dw = pick(1, 40), dh = pick(1, 40);
        const int sx = pick(-6, 20), sy = pick(-6, 15), sw = pick(1, 30), sh = pick(1, 25);
        const RasterOp op = AllOps[round % 4];
        Bitmap fast = Numbered(31, 29, 0x777777), slow = fast;
        StretchBlt(fast, dx, dy, dw, dh, src, sx, sy, sw, sh, op);
        SlowStretch(slow, dx, dy, dw, dh, src, sx, sy, sw, sh, op);
        ASSERT_EQ(fast, slow) << "dest " << dx << ',' << dy << ' ' << dw << 'x' << dh << " src "
                              << sx << ',' << sy << ' ' << sw << 'x' << sh << " op " << op;
    }
}

TEST(OnePixelLines, RunFromTheStartToJustBeforeTheEnd) {
    Bitmap b(10, 10, ColorWhite);
    DrawLine(b, 2, 7, 2, 3, ColorBlack);  // vertical, upwards
    // The start at y 7 is drawn and the end at y 3 is not, which leaves rows 4 to 7.
    for (int y = 0; y < 10; ++y)
        EXPECT_EQ(b.pixel(2, y), y >= 4 && y <= 7 ? ColorBlack : ColorWhite) << y;
    Bitmap d(10, 10, ColorWhite);
    DrawLine(d, 0, 0, 4, 4, 0x808080);  // diagonal
    int drawn = 0;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            drawn += d.pixel(x, y) != ColorWhite;
    // The count covers the whole bitmap, so together with the four positions below it proves that
    // nothing else was drawn.
    EXPECT_EQ(drawn, 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(d.pixel(i, i), 0x808080u);
    Bitmap e(5, 5, ColorWhite);
    DrawLine(e, -3, 2, 9, 2, ColorBlack);  // clipped at both sides
    for (int x = 0; x < 5; ++x)
        EXPECT_EQ(e.pixel(x, 2), ColorBlack);
}

TEST(StretchBltReplication, GrowingMatchesTheSlowFormulaAtEveryEdge) {
    // Growth by up to twice, the window sizes' range, with the stretch cut at each side of
    // both bitmaps, odd widths and a source row read up to its last pixel.
    const Bitmap src = Numbered(120, 41, 0x3C3C3C);
    struct Case {
        int dx, dy, dw, dh, sx, sy, sw, sh;
    };
    const Case cases[] = {
        {0, 0, 204, 70, 0, 0, 120, 41},    // the largest window, whole
        {0, 0, 180, 61, 0, 0, 120, 41},    // one and a half
        {0, 0, 132, 45, 0, 0, 120, 41},    // the smallest growth
        {-7, -3, 204, 70, 0, 0, 120, 41},  // off the destination's top left
        {9, 5, 204, 70, 0, 0, 120, 41},    // past its bottom right
        {0, 0, 13, 9, 113, 36, 7, 5},      // the source's last columns and rows
        {0, 0, 21, 11, 110, 0, 15, 6},     // running past the source's right edge
        {3, 1, 10, 8, -3, -2, 5, 4},       // before the source's top left
        {1, 2, 40, 7, 50, 3, 20, 7},       // exactly twice as wide
        {0, 0, 9, 3, 17, 0, 5, 3},         // less than one group of four
    };
    for (const Case& c : cases)
        for (RasterOp op : AllOps) {
            Bitmap fast = Numbered(205, 73, 0x5A5A5A), slow = fast;
            StretchBlt(fast, c.dx, c.dy, c.dw, c.dh, src, c.sx, c.sy, c.sw, c.sh, op);
            SlowStretch(slow, c.dx, c.dy, c.dw, c.dh, src, c.sx, c.sy, c.sw, c.sh, op);
            EXPECT_EQ(fast, slow) << c.dx << ',' << c.dy << ' ' << c.dw << 'x' << c.dh << " from "
                                  << c.sx << ',' << c.sy << ' ' << c.sw << 'x' << c.sh << " op "
                                  << op;
        }
}

TEST(HeldPixels, KeepTheirTopByteSetWhateverDrewThem) {
    // XOR and AND NOT of two set top bytes clear it; the window shows the rows as they are.
    const Bitmap src = Numbered(23, 17, 0xF0F0F0);
    struct Case {
        std::string name;
        std::function<void(Bitmap&)> draw;
    };
    std::vector<Case> cases = {
        {"fill", [](Bitmap& b) { b.fill(0x3366CC); }},
        {"grown", [](Bitmap& b) { b.resize(40, 35, ColorBlack); }},
        {"line", [](Bitmap& b) { DrawLine(b, 0, 0, 30, 20, ColorBlack); }},
    };
    for (RasterOp op : AllOps) {
        const std::string name = std::to_string(op);
        cases.push_back(
            {"copy op " + name, [&, op](Bitmap& b) { BitBlt(b, 3, 2, 23, 17, src, 0, 0, op); }});
        cases.push_back({"growth op " + name, [&, op](Bitmap& b) {
                             StretchBlt(b, 0, 0, 31, 29, src, 0, 0, 17, 15, op);
                         }});
        cases.push_back({"shrink op " + name, [&, op](Bitmap& b) {
                             StretchBlt(b, 1, 1, 11, 7, src, 0, 0, 23, 17, op);
                         }});
    }
    for (const Case& c : cases) {
        Bitmap b = Numbered(31, 29, 0x0F0F0F);
        c.draw(b);
        EXPECT_EQ(UnsetTopBytes(b), "") << c.name;
    }
}

// A packed palette may hold plain 0x00RRGGBB colours; the unpacked pixels are held opaque.
TEST(HeldPixels, AnUnpackedPictureGivesItsColoursWithTheTopByteSet) {
    const Color palette[] = {0x123456, 0xFFFFFF, 0x000000, 0xFF8400};
    const std::uint16_t runs[] = {2, 0, 1, 3, 2, 2, 1, 1};  // count, palette index
    const Bitmap b = UnpackPicture(PackedPicture{3, 2, palette, runs});
    const Color expected[2][3] = {{0x123456, 0x123456, 0xFF8400}, {0x000000, 0x000000, 0xFFFFFF}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(b.pixel(x, y), expected[y][x]) << x << ',' << y;
    EXPECT_EQ(UnsetTopBytes(b), "");
}

TEST(HeldPixels, TheGamesOwnPicturesHoldThemWithTheTopByteSet) {
    const std::pair<const char*, Bitmap> pictures[] = {
        {"sprite sheet", UnpackPicture(SpriteSheetPicture())},
        {"well background", UnpackPicture(WellBackgroundPicture())},
        {"title logo", UnpackPicture(TitleLogoPicture())},
        {"level clear", LevelClearPicture()},
        {"icon", ProgramIcon()},
    };
    for (const auto& [name, picture] : pictures) {
        EXPECT_FALSE(picture.empty()) << name;
        EXPECT_EQ(UnsetTopBytes(picture), "") << name;
    }
}
