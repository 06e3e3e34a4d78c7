/*
 * Checks the painted block0 sheet that the fixture holds: its size, the rules behind
 * SpriteSheetProblems, and single pixels sampled from known faces. A table of deliberate damages
 * then shows that the same rule check notices a broken copy, so an empty problem list on the real
 * sheet carries weight. The last test samples the well background and checks the title picture's
 * size.
 */
#include <gtest/gtest.h>

#include <functional>

#include "display/sprites.h"
#include "tests/render_fixture.h"

namespace {

class SpriteSheetTest : public RenderTest {
  protected:
    const Bitmap& sheet() const { return f.block0.image; }
};

}  // namespace

TEST_F(SpriteSheetTest, TheProgramsSheetMeetsEveryRuleOfTheMasking) {
    ASSERT_EQ(f.block0.drawableWidth(), SheetWidth);
    ASSERT_EQ(f.block0.drawableHeight(), SheetHeight);
    EXPECT_EQ(SpriteSheetProblems(sheet()), std::vector<std::string>{});
    EXPECT_TRUE(SavePng(sheet(), "block0", 2));
}

TEST_F(SpriteSheetTest, FlatDesignShowsTheListedColoursOnItsFaces) {
    // Shade 0 top faces, sampled in the middle of the face.
    for (int v = 1; v <= CubeColorCount; ++v)
        EXPECT_EQ(sheet().pixel(CubeCellLeft(0, 0) + 15, CubeCellTop(v) + 14), CubeTopColors[v - 1])
            << v;
    // Red: the strongest channel by face and shade.
    const Color top3 = sheet().pixel(CubeCellLeft(0, 3) + 15, CubeCellTop(2) + 14);
    // The three red samples differ in face as well as shade, so a swapped level table or a wrong
    // shade index changes at least one of them.
    const Color front1 = sheet().pixel(CubeCellLeft(0, 1) + 10, CubeCellTop(2) + 30);
    const Color right2 = sheet().pixel(CubeCellLeft(0, 2) + 25, CubeCellTop(2) + 25);
    EXPECT_EQ(top3, 0xBF0000u);
    EXPECT_EQ(front1, 0xD60000u);
    EXPECT_EQ(right2, 0x940000u);
    EXPECT_EQ(sheet().pixel(CubeCellLeft(0, 0) + 10, CubeCellTop(13) + 30),
              0xB4B4B4u);  // gray, scaled to EF
}

TEST_F(SpriteSheetTest, FloorShadowCellsFollowTheDesign) {
    // The gaps are 150 and 120, so these positions do not follow from one fixed stride and are
    // checked one by one.
    EXPECT_EQ(FloorShadowLeft(0), 30);
    EXPECT_EQ(FloorShadowLeft(1), 180);
    EXPECT_EQ(FloorShadowLeft(2), 300);
}

TEST_F(SpriteSheetTest, ABrokenSheetIsReported) {
    struct Damage {
        const char* what;
        std::function<void(Bitmap&)> apply;
    };
    const Damage damages[] = {
        {"dirt in row 0 of a cube cell",
         [](Bitmap& b) { b.setPixel(CubeCellLeft(1, 2) + 3, CubeCellTop(5), 0xFF0000); }},
        {"a white hole inside the silhouette",
         [](Bitmap& b) { b.setPixel(CubeCellLeft(2, 1) + 15, CubeCellTop(7) + 20, ColorWhite); }},
        {"a colour outside the silhouette",
         [](Bitmap& b) { b.setPixel(CubeCellLeft(0, 3) + 1, CubeCellTop(13) + 3, 0xFEFEFE); }},
        {"a gray pixel in a mask",
         [](Bitmap& b) { b.setPixel(MaskLeft(1) + 14, SheetBandTop + 20, 0x101010); }},
        {"shadow ink below row 26",
         [](Bitmap& b) { b.setPixel(TopShadowLeft(2) + 20, SheetBandTop + 27, ColorBlack); }},
        {"a flat face off its level",
         [](Bitmap& b) { b.setPixel(CubeCellLeft(0, 2) + 25, CubeCellTop(3) + 25, 0x00A000); }},
        {"the wrong size", [](Bitmap& b) { b.resize(360, 587, ColorWhite); }},
        {"more than 256 colours",
         [](Bitmap& b) {
             for (int i = 0; i < 300; ++i)
                 b.setPixel(CubeCellLeft(0, 0) + 90, CubeCellTop(1) + 1, 0);
             // Spreads 300 colours over 300 different pixels: ten columns, four rows, then the
             // next cube value, so i = 299 lands in value 8, row 1, column 9. The multiplier is
             // odd, so the products stay distinct even after the cut to 24 bits.
             for (int i = 0; i < 300; ++i)
                 b.setPixel(CubeCellLeft(2, 3) + 10 + i % 10,
                            CubeCellTop(1 + i / 40) + 15 + (i / 10) % 4,
                            Color(0x010203 * (i + 1)) & 0xFFFFFF);
         }},
    };
    for (const Damage& d : damages) {
        // A fresh copy for each damage keeps the faults from adding up. One reported problem is
        // enough to pass, whichever rule found it.
        Bitmap broken = sheet();
        d.apply(broken);
        EXPECT_FALSE(SpriteSheetProblems(broken).empty()) << d.what;
    }
}

TEST_F(SpriteSheetTest, BackgroundAndLogoHaveTheirSizesAndEdges) {
    const Bitmap& bgd = f.bgd.image;
    ASSERT_EQ(bgd.width(), 120);
    ASSERT_EQ(bgd.height(), 389);
    EXPECT_EQ(f.bgd.width(), 124);
    // The first four points are the floor's corners, where grid and wall lines meet. The next
    // three lie on upright edges, and (18, 79) is halfway along the slanted top edge from (0, 112)
    // to (36, 45).
    for (auto [x, y] : {std::pair{0, 353},
                        {36, 285},
                        {119, 320},
                        {84, 388},
                        {0, 200},
                        {36, 100},
                        {119, 200},
                        {18, 79}})
        EXPECT_EQ(bgd.pixel(x, y), 0x848484u) << x << ',' << y;
    // That line starts at (9, 336), a quarter of the way up the left floor edge. The edge is
    // painted over the start, so x = 10 is the first pixel that keeps the grid colour.
    EXPECT_EQ(bgd.pixel(10, 336), 0xC6C6C6u);  // the first grid line across the floor
    EXPECT_EQ(f.title0.image.width(), 115);
    EXPECT_EQ(f.title0.image.height(), 49);
    EXPECT_TRUE(SavePng(bgd, "bgd", 2));
    EXPECT_TRUE(SavePng(f.title0.image, "title0", 4));
}
