/*
 * Checks the run-length format of the pictures: a palette plus a flat list of pairs, a pixel count
 * followed by a palette index, both 16 bits wide. Pictures are packed and unpacked again, packed
 * data is compared with lists worked out by hand, and damaged lists are unpacked directly. The
 * embedded pictures are checked on their raw runs, without unpacking.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "resources/art_pictures.h"
#include "resources/packed_picture.h"

namespace {

PackedPicture View(const PackedPictureData& d) {
    return {d.width, d.height, d.palette, d.runs};
}

// Bands of `colors` colours, each `band` pixels long, running on from row to row.
Bitmap Banded(int w, int h, int band, int colors) {
    Bitmap b(w, h);
    // Counting pixels through the whole picture lets a band cross a row end: at width 7 and band
    // 3, pixels 6 to 8 share a colour though row 1 starts at 7. The multiplier is odd, so the
    // colours stay distinct after the mask, even with 806 of them.
    for (int i = 0; i < w * h; ++i)
        b.setPixel(i % w, i / w, Color((i / band) % colors * 0x010203) & 0xFFFFFF);
    return b;
}

struct RoundTrip {
    const char* what;
    Bitmap picture;
};

TEST(PackedPictureTest, UnpackingGivesBackEveryPixel) {
    const RoundTrip cases[] = {
        {"nothing", Bitmap()},
        {"one pixel", Bitmap(1, 1, 0x123456)},
        {"one colour, longer than the longest run", Bitmap(300, 300, 0x00FF00)},
        {"runs across rows", Banded(7, 5, 3, 4)},
        {"every pixel its own run", Banded(33, 31, 1, 2)},
        {"more colours than a byte can name", Banded(120, 40, 2, 806)},
    };
    for (const RoundTrip& c : cases) {
        const PackedPictureData packed = PackPicture(c.picture);
        EXPECT_EQ(packed.width, c.picture.width()) << c.what;
        EXPECT_EQ(packed.height, c.picture.height()) << c.what;
        EXPECT_TRUE(UnpackPicture(View(packed)) == c.picture) << c.what;
    }
}

TEST(PackedPictureTest, AFlatAreaTakesOneRunPerFullRunLength) {
    const PackedPictureData packed = PackPicture(Bitmap(300, 300, 0x00FF00));
    EXPECT_EQ(packed.palette, std::vector<Color>{0x00FF00});
    // 90000 pixels exceed the largest 16-bit count, so the area splits into 65535 and 24465, both
    // naming colour 0.
    EXPECT_EQ(packed.runs, (std::vector<std::uint16_t>{65535, 0, 90000 - 65535, 0}));
}

TEST(PackedPictureTest, TheColoursAreListedInTheOrderTheyFirstAppear) {
    Bitmap b(4, 1, 0xFFFFFF);
    b.setPixel(1, 0, 0x000001);
    b.setPixel(3, 0, 0x000001);
    const PackedPictureData packed = PackPicture(b);
    EXPECT_EQ(packed.palette, (std::vector<Color>{0xFFFFFF, 0x000001}));
    EXPECT_EQ(packed.runs, (std::vector<std::uint16_t>{1, 0, 1, 1, 1, 0, 1, 1}));
}

TEST(PackedPictureTest, MoreColoursThanIndicesCanNameAreRefused) {
    // 257 * 256 gives 65792 different colours, 256 more than the 65536 that a 16-bit index can
    // tell apart.
    Bitmap b(257, 256);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 257; ++x)
            b.setPixel(x, y, Color(y * 257 + x));
    EXPECT_THROW(PackPicture(b), std::length_error);
}

TEST(PackedPictureTest, BrokenRunsNeitherOverrunNorInventColours) {
    const std::vector<Color> palette{0x111111, 0x222222};
    struct Case {
        const char* what;
        std::vector<std::uint16_t> runs;
        std::vector<Color> expected;  // the 2 x 2 picture, row after row
    };
    // Pixels that no valid run covers come out white, and a surplus is cut off at the fourth
    // pixel. A bad index still uses up its count: in the third case index 7 leaves two white
    // pixels, so the last run lands on the fourth.
    const Case cases[] = {
        {"too few pixels", {3, 1}, {0x222222, 0x222222, 0x222222, ColorWhite}},
        {"too many pixels", {3, 0, 9, 1}, {0x111111, 0x111111, 0x111111, 0x222222}},
        {"a colour not in the palette",
         {1, 0, 2, 7, 1, 1},
         {0x111111, ColorWhite, ColorWhite, 0x222222}},
        {"a lone count at the end", {2, 1, 2}, {0x222222, 0x222222, ColorWhite, ColorWhite}},
    };
    for (const Case& c : cases) {
        const Bitmap b = UnpackPicture({2, 2, palette, c.runs});
        const std::vector<Color> got{b.pixel(0, 0), b.pixel(1, 0), b.pixel(0, 1), b.pixel(1, 1)};
        EXPECT_EQ(got, c.expected) << c.what;
    }
}

TEST(PackedPictureTest, TheEmbeddedPicturesCoverTheirSizesExactly) {
    struct Embedded {
        const char* name;
        PackedPicture picture;
        int width, height;
    };
    const Embedded pictures[] = {{"block0", SpriteSheetPicture(), 360, 588},
                                 {"bgd", WellBackgroundPicture(), 120, 389},
                                 {"title0", TitleLogoPicture(), 115, 49}};
    for (const Embedded& e : pictures) {
        EXPECT_EQ(e.picture.width, e.width) << e.name;
        EXPECT_EQ(e.picture.height, e.height) << e.name;
        // The counts are summed here because unpacking fills a shortage with white and drops a
        // surplus, which would hide a wrong total.
        std::size_t pixels = 0;
        for (std::size_t r = 0; r < e.picture.runs.size(); r += 2) {
            pixels += e.picture.runs[r];
            EXPECT_LT(e.picture.runs[r + 1], e.picture.palette.size()) << e.name;
        }
        EXPECT_EQ(e.picture.runs.size() % 2, 0u) << e.name;
        EXPECT_EQ(pixels, std::size_t(e.width) * e.height) << e.name;
    }
}

}  // namespace
