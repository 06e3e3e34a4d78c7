/*
 * Checks the well renderer by comparing whole bitmaps for equality. Each test fills the cells of
 * the shared `session`, calls `DrawWell` in one or more modes, and reads the result from `Frame()`
 * or from the window picture `f.main.image`. Expected frames come from the other drawing route,
 * from a hand-composed frame, or from the frame itself scaled to the window. A play frame uses
 * whatever the last cache rebuild left, so rebuild and play draws must come in that order.
 */
#include <gtest/gtest.h>

#include <random>

#include "display/sprites.h"
#include "display/well_renderer.h"
#include "tests/render_fixture.h"

namespace {

// One item painted from the sheet: a cube of `value` at layer z, or a shadow.
struct Step {
    // For a shadow, z is the layer of the cube it lands on, not of the cube that casts it. A floor
    // shadow's position does not depend on z.
    enum Kind { Cube, TopShadow, FloorShadow } kind;
    int z;
    std::int16_t value = 1;
};

class WellRendererTest : public RenderTest {
  protected:
    // Falling cubes of block type 9 (cells of value 10) at the given (x, y, z).
    void PutFalling(const std::vector<std::array<int, 3>>& cubes) {
        session.currentBlockType = 9;
        // Holds the index of the last cube, not the count: three cubes give 2.
        session.lastCube = std::int16_t(cubes.size() - 1);
        for (std::size_t i = 0; i < cubes.size(); ++i) {
            const auto [x, y, z] = cubes[i];
            // Argument order changes here: `PutCube` takes y, z, x, while the lists in this file
            // are x, y, z. Each cube is recorded twice, as a marked cell and in the session's
            // coordinate arrays, and the two must agree.
            PutCube(y, z, x, 10, MarkFalling);
            session.cubeX[i] = std::int16_t(x);
            session.cubeY[i] = std::int16_t(y);
            session.cubeZ[i] = std::int16_t(z);
        }
    }

    // A random stack up to `height` layers, with holes, and a block falling above it.
    void RandomWell(std::uint32_t seed, int height) {
        // The same seed repeats the same well with one standard library, but
        // `uniform_int_distribution` may map the numbers differently in another, so a failing seed
        // need not show the same well everywhere.
        std::mt19937 rng(seed);
        auto roll = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
        int top = 0;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) {
                const int h = roll(height + 1);
                for (int z = 0; z < h; ++z)
                    if (roll(4) != 0) PutCube(y, z, x, std::int16_t(1 + roll(13)));
                // Counts the rolled height even if the cells under it came out as holes, so top is
                // an upper bound on the stack, never too low.
                top = std::max(top, h);
            }
        // Starting at top or higher keeps the block off the stacked cubes. x stops at 2 because
        // the block also fills x + 1, and z stops at 17 because it also fills z + 1, which makes
        // 18 the highest layer used. With top 14 and a roll of 2, the block takes layers 16 and
        // 17. Heights above 17 would let the cap push the block into the stack.
        const int x = roll(3), y = roll(4), z = std::min(top + roll(3), 17);
        PutFalling({{x, y, z}, {x + 1, y, z}, {x + 1, y, z + 1}});
    }

    // Frame and window picture of the cached route (rebuild, then the play frame).
    std::pair<Bitmap, Bitmap> CachedFrame() {
        DrawWell(DrawRebuildCache);
        DrawWell(DrawWithFalling);
        return {Frame(), f.main.image};
    }
    std::pair<Bitmap, Bitmap> DirectFrame() {
        DrawWell(DrawAllCells);
        return {Frame(), f.main.image};
    }

    // A frame composed by hand for a single column at (x, y): the background, then `steps`
    // in order, then the front edges.
    Bitmap HandFrame(int x, int y, const std::vector<Step>& steps) const {
        Bitmap frame = f.bgd.image;
        const Bitmap& sheet = f.block0.image;
        // One step in x moves a cube 21 right and 9 down; one step in y moves it 9 right and 17
        // up; one layer lifts it 15. Column (1, 2) therefore has left 39, with top 295 at layer 0
        // and 250 at layer 3.
        const int d = session.blockDesign, left = 21 * x + 9 * y;
        for (const Step& s : steps) {
            const int top = 320 + 9 * x - 17 * y - 15 * s.z;
            switch (s.kind) {
                case Step::Cube:
                    PaintCube(frame, left, top, sheet, s.value, d, y);
                    break;
                case Step::TopShadow:
                    ApplyTopShadow(frame, left, top, sheet, d);
                    break;
                case Step::FloorShadow:
                    // The offset is 335 rather than 320, one layer height below a cube at layer 0,
                    // and leaves out z. For column (1, 2) that is 310.
                    ApplyFloorShadow(frame, left, 335 + 9 * x - 17 * y, sheet, d);
                    break;
            }
        }
        // The three edges meet at (83, 148) and go on last, so they cross over any cube behind
        // them.
        DrawLine(frame, 0, 113, 83, 148, ColorLightGray);
        DrawLine(frame, 119, 81, 83, 148, ColorLightGray);
        DrawLine(frame, 83, 388, 83, 148, ColorLightGray);
        return frame;
    }
};

constexpr auto Cube = Step::Cube;
constexpr auto TopShadow = Step::TopShadow;
constexpr auto FloorShadow = Step::FloorShadow;

}  // namespace

TEST_F(WellRendererTest, CachedPlayFrameEqualsTheFrameDrawnCellByCell) {
    for (std::int16_t design = 0; design < 3; ++design)
        for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
            session = GameSession{};
            session.blockDesign = design;
            // Multiplying by 31 keeps the seeds of the three designs apart. Heights run from 4 to
            // 14, so the stack itself stays below layer 16.
            RandomWell(seed * 31 + design, 2 + int(seed) * 2);
            // Must be taken before the direct draw, which paints the same frame and window again.
            const auto cached = CachedFrame();
            const auto direct = DirectFrame();
            EXPECT_TRUE(cached.first == direct.first) << "design " << design << " seed " << seed;
            EXPECT_TRUE(cached.second == direct.second) << "design " << design << " seed " << seed;
        }
}

TEST_F(WellRendererTest, CachedPlayFrameEqualsDirectFrameInTheSpawnAreaAndAtTheTop) {
    const std::vector<std::vector<std::array<int, 3>>> blocks{
        {{1, 1, 16}, {1, 2, 16}, {1, 2, 17}},  // just spawned
        {{2, 0, 18}, {2, 0, 17}},              // turned up to the top layer
        {{0, 3, 0}, {1, 3, 0}, {0, 3, 1}},     // on the floor, behind everything
    };
    for (const auto& block : blocks) {
        session = GameSession{};
        for (int x = 0; x < 4; ++x)
            PutCube(0, 0, x, 3);
        PutCube(1, 5, 3, 7);  // floating, shadow on the floor
        PutCube(2, 2, 0, 2);
        PutFalling(block);
        const auto cached = CachedFrame();
        // The label is the layer of the block's first cube, 16, 18 or 0, which tells the three
        // blocks apart.
        EXPECT_TRUE(cached.first == DirectFrame().first) << block[0][2];
    }
}

TEST_F(WellRendererTest, ShadowsFallOnTheNextVisibleCubeBelowOrOnTheFloor) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, std::int16_t>> cells;  // layer and mark, column (1, 2)
        std::vector<Step> frame;
    };
    const std::int16_t hidden = MarkHidden;
    // Each expected list runs from the bottom up, with a shadow just before the cube that casts
    // it. Cubes at 0 and 3 give cube 0, its top shadow, then cube 3; painted the other way round,
    // the shadow could darken the upper cube.
    const Case cases[] = {
        {"on the floor: none", {{0, 0}}, {{Cube, 0}}},
        {"resting on a cube: none", {{0, 0}, {1, 0}}, {{Cube, 0}, {Cube, 1}}},
        {"above a gap: on the cube below",
         {{0, 0}, {3, 0}},
         {{Cube, 0}, {TopShadow, 0}, {Cube, 3}}},
        {"nothing below: on the floor", {{2, 0}}, {{FloorShadow, 0}, {Cube, 2}}},
        {"a hidden cube is no support", {{0, hidden}, {1, 0}}, {{FloorShadow, 0}, {Cube, 1}}},
        {"through a hidden cube onto the next one",
         {{0, 0}, {2, hidden}, {3, 0}},
         {{Cube, 0}, {TopShadow, 0}, {Cube, 3}}},
        {"a falling cube is a support in direct painting",
         {{0, 0}, {3, MarkFalling}, {5, 0}},
         {{Cube, 0}, {TopShadow, 0}, {Cube, 3}, {TopShadow, 3}, {Cube, 5}}},
    };
    for (const Case& c : cases) {
        session = GameSession{};
        for (auto [z, mark] : c.cells)
            PutCube(2, z, 1, 1, mark);
        DrawWell(DrawAllCells);
        EXPECT_TRUE(Frame() == HandFrame(1, 2, c.frame)) << c.what;
    }
}

TEST_F(WellRendererTest, CacheIgnoresFallingCubesAndTheColumnIsRepaintedFromTheFallingCubeUp) {
    PutCube(2, 0, 1);
    PutCube(2, 5, 1);
    PutFalling({{1, 2, 2}});
    DrawWell(DrawRebuildCache);
    DrawWell(DrawWithFalling);
    // Cached: cube 5 shades cube 0 past the falling cube; then layers 2..18 painted directly.
    const Bitmap expected = HandFrame(1, 2,
                                      {{Cube, 0},
                                       {TopShadow, 0},
                                       {Cube, 5},
                                       {TopShadow, 0},
                                       {Cube, 2, 10},
                                       {TopShadow, 2},
                                       {Cube, 5}});
    EXPECT_TRUE(Frame() == expected);
}

TEST_F(WellRendererTest, SpawnLayersAreNeverCached) {
    DrawWell(DrawAllCells);
    const Bitmap empty = Frame();
    for (int z = 16; z <= 18; ++z)
        PutCube(1, z, 2, 4);
    DrawWell(DrawRebuildCache);
    DrawWell(DrawWithFalling);
    EXPECT_TRUE(Frame() == empty);
    // Shows that these cubes do change a direct frame; otherwise the equality above would also
    // hold for cubes that never show.
    DrawWell(DrawAllCells);
    EXPECT_FALSE(Frame() == empty);
}

TEST_F(WellRendererTest, RebuildingTheCacheLeavesTheWindowAlone) {
    PutCube(0, 0, 0, 5);
    DrawWell(DrawAllCells);
    const Bitmap shown = f.main.image, frame = Frame();
    // Changes the well between the two draws, so a rebuild that leaked into the frame or window
    // would be noticed.
    PutCube(3, 0, 3, 6);
    DrawWell(DrawRebuildCache);
    EXPECT_TRUE(f.main.image == shown);
    EXPECT_TRUE(Frame() == frame);
    DrawWell(DrawWithFalling);
    EXPECT_FALSE(f.main.image == shown);
}

TEST_F(WellRendererTest, EachWindowSizeGetsTheFrameAtItsScale) {
    struct Case {
        int step, width, height;
    };
    // Widths grow by 12 per step and heights are 389 * (1 + step / 10) rounded to nearest: step 5
    // gives 583.5, hence 584, and step 6 gives 622.4, hence 622.
    const Case cases[] = {{0, 120, 389}, {1, 132, 428}, {2, 144, 467}, {3, 156, 506},
                          {4, 168, 545}, {5, 180, 584}, {6, 192, 622}, {7, 204, 661}};
    for (int z = 0; z < 3; ++z)
        PutCube(1, z, 2, std::int16_t(z + 2));
    for (const Case& c : cases) {
        // Comes before `SetBounds` because the step also sizes the main picture, which would undo
        // the larger bounds.
        SetSizeStep(c.step);
        // A larger picture shows where the frame ends; the sentinel marks what it leaves.
        SetBounds(f.main, 300, 700, 0, 0);
        f.main.image.fill(0x123456);
        DrawWell(DrawAllCells);
        const Bitmap& shown = f.main.image;
        for (int j = 0; j < c.height; ++j)
            for (int i = 0; i < c.width; ++i)
                ASSERT_EQ(shown.pixel(i, j), Frame().pixel(i * 120 / c.width, j * 389 / c.height))
                    << "step " << c.step << " at " << i << ',' << j;
        EXPECT_EQ(shown.pixel(c.width, 0), 0x123456u) << c.step;
        EXPECT_EQ(shown.pixel(0, c.height), 0x123456u) << c.step;
    }
}

TEST_F(WellRendererTest, AtSizeFiveTheFramesLastRowIsCut) {
    SetSizeStep(5);
    ASSERT_EQ(f.main.image.height(), 583);
    PutCube(0, 0, 3, 2);
    DrawWell(DrawAllCells);
    for (int i = 0; i < 180; ++i) {
        // The scale still divides by 584 although the picture has 583 rows. Row 582 thus reads
        // frame row 387; frame row 388 would need window row 583, which does not exist. Dividing
        // by 583 would give 388 here and fail.
        ASSERT_EQ(f.main.image.pixel(i, 582), Frame().pixel(i * 120 / 180, 582 * 389 / 584)) << i;
    }
}

TEST_F(WellRendererTest, TypicalWellsForPeopleToLookAt) {
    // A game in its middle: three worn layers, an overhang, gray blocks and a falling L.
    const char* layers[4][4] = {
        {"1162", "3362", "3442", "5547"},
        {"116.", "8.62", "3.42", "5547"},
        {"..6.", "8...", "3..9", "...7"},
        {"....", "....", "...9", "...."},
    };
    struct Well {
        const char* name;
        std::int16_t design;
        int step;
    };
    const Well wells[] = {{"well_design0", 0, 0},
                          {"well_design1", 1, 0},
                          {"well_design2", 2, 0},
                          {"well_design2_size7", 2, 7}};
    for (const Well& w : wells) {
        session = GameSession{};
        session.blockDesign = w.design;
        SetSizeStep(w.step);
        for (int z = 0; z < 4; ++z)
            for (int r = 0; r < 4; ++r)
                for (int x = 0; x < 4; ++x) {
                    const char c = layers[z][r][x];
                    // Rows of text run from the back of the well to the front, so r = 0 is y = 3.
                    // A digit is the cell value itself, except 9, which stands for `CellGray`.
                    if (c != '.') PutCube(3 - r, z, x, std::int16_t(c == '9' ? CellGray : c - '0'));
                }
        PutCube(1, 5, 1, 12);  // left floating by a removed layer
        PutFalling({{1, 1, 9}, {2, 1, 9}, {2, 2, 9}, {2, 2, 10}});
        DrawWell(DrawRebuildCache);
        DrawWell(DrawWithFalling);
        // Only a guard against an empty picture; the saved images are meant to be judged by eye.
        EXPECT_FALSE(Frame() == f.bgd.image);
        EXPECT_TRUE(SavePng(f.main.image, w.name, 2)) << w.name;
    }
}

TEST_F(WellRendererTest, CachedPlayFrameEqualsDirectFrameFromTheFloorToTheRim) {
    // Columns whose highest cube is anywhere from the floor to layer 15, and a column emptied
    // since the last rebuild: the cached frame must still show every row of them.
    struct Column {
        int x, y;
        std::vector<int> layers;
    };
    const std::vector<std::vector<Column>> wells{
        {{0, 0, {15}}, {3, 3, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}}},
        {{1, 2, {0}}, {2, 1, {14}}, {3, 0, {4, 9}}},
        {{0, 3, {15, 0}}, {1, 1, {7}}},
    };
    for (std::size_t i = 0; i < wells.size(); ++i) {
        session = GameSession{};
        // Fills row y = 2 up to layer 15, the highest layer that is cached, so anything the next
        // rebuild fails to clear shows up as a difference from the direct frame.
        for (int x = 0; x < 4; ++x)
            for (int z = 0; z < 16; ++z)
                PutCube(2, z, x, 5);
        DrawWell(DrawRebuildCache);  // a full row of columns, then emptied
        session = GameSession{};
        for (const Column& c : wells[i])
            for (int z : c.layers)
                PutCube(c.y, z, c.x, std::int16_t(1 + z % 13));
        PutFalling({{2, 3, 16}});
        const auto cached = CachedFrame();
        EXPECT_TRUE(cached.first == DirectFrame().first) << "well " << i;
    }
}
