#include <gtest/gtest.h>

#include "display/next_preview.h"
#include "display/sprites.h"
#include "engine/blocks.h"
#include "tests/render_fixture.h"

namespace {

class NextPreviewTest : public RenderTest {
  protected:
    const Bitmap& Buffer() const { return f.nextpic[1].image; }
    const Bitmap& Shown() const { return f.nextpic[0].image; }

    // The 111 x 115 drawable area of the shown preview equals the buffer's.
    bool ShowsTheBuffer() const { return Shown() == Buffer(); }

    static bool IsDarkGrayBox(const Bitmap& b) {
        for (int y = 0; y < b.height(); ++y)
            for (int x = 0; x < b.width(); ++x)
                if (b.pixel(x, y) != ColorDarkGray) return false;
        return true;
    }

    // The buffer with only the given cube painted by hand (layer-16 position, shade y - 1).
    Bitmap HandPreview(int x, int y, int z, std::int16_t value) const {
        Bitmap b(111, 115, ColorWhite);
        const Bitmap& sheet = f.block0.image;
        const int d = session.blockDesign;
        ApplyFloorShadow(b, 21 * x + 9 * y - 9, 78 + 9 * x - 17 * y, sheet, d, 26);
        PaintCube(b, 21 * x + 9 * y - 9, 288 + 9 * x - 17 * y - 15 * z, sheet, value, d, y - 1);
        return b;
    }
};

}  // namespace

TEST_F(NextPreviewTest, RenderShowsTheSpawnedBlockInTheVisibleBox) {
    PlaceBlock(8);
    DrawNextPreview(PreviewRender);
    EXPECT_TRUE(ShowsTheBuffer());
    EXPECT_FALSE(Buffer() == Bitmap(111, 115, ColorWhite));
    EXPECT_TRUE(SavePng(Shown(), "preview", 3));
}

TEST_F(NextPreviewTest, HidingAndShowingAgainRestoresThePictureWithoutARender) {
    PlaceBlock(10);
    DrawNextPreview(PreviewRender);
    const Bitmap rendered = Shown();
    session.nextHidden = 1;
    DrawNextPreview(PreviewShowOnly);
    EXPECT_TRUE(IsDarkGrayBox(Shown()));
    EXPECT_TRUE(Buffer() == rendered);
    session.nextHidden = 0;
    DrawNextPreview(PreviewShowOnly);
    EXPECT_TRUE(Shown() == rendered);
}

TEST_F(NextPreviewTest, ABlockRenderedWhileHiddenShowsWhenThePreviewReturns) {
    session.nextHidden = 1;
    PlaceBlock(4);
    DrawNextPreview(PreviewRender);
    EXPECT_TRUE(IsDarkGrayBox(Shown()));
    session.nextHidden = 0;
    DrawNextPreview(7);  // any mode but 0 only shows
    EXPECT_TRUE(ShowsTheBuffer());
    EXPECT_FALSE(Buffer() == Bitmap(111, 115, ColorWhite));
}

TEST_F(NextPreviewTest, AnUpperCubeCastsItsShadowOnTheFloorOnlyWhenNothingIsUnderIt) {
    // Over an empty layer-16 cell: the same shadow place as a layer-16 cube of that column.
    session.wellCells[2][17][1] = 3;
    DrawNextPreview(PreviewRender);
    EXPECT_TRUE(Buffer() == HandPreview(1, 2, 17, 3));
    // Over a layer-16 cube: one shadow only, the lower cube's.
    session.wellCells[2][16][1] = 3;
    DrawNextPreview(PreviewRender);
    Bitmap expected = HandPreview(1, 2, 16, 3);
    PaintCube(expected, 21 * 1 + 9 * 2 - 9, 288 + 9 * 1 - 17 * 2 - 15 * 17, f.block0.image, 3,
              session.blockDesign, 1);
    EXPECT_TRUE(Buffer() == expected);
}

TEST_F(NextPreviewTest, TheDesignInForceAtTheRenderIsDrawn) {
    session.wellCells[1][16][2] = 6;
    for (std::int16_t design = 0; design < 3; ++design) {
        session.blockDesign = design;
        DrawNextPreview(PreviewRender);
        EXPECT_TRUE(Buffer() == HandPreview(2, 1, 16, 6)) << design;
    }
    // A later change of design shows only with the next render.
    const Bitmap design2 = Buffer();
    session.blockDesign = 0;
    DrawNextPreview(PreviewShowOnly);
    EXPECT_TRUE(Shown() == design2);
}
