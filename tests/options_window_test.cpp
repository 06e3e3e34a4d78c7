/*
 * These tests work the options window through simulated forms and then read back tile pictures,
 * session fields and recorded beeps, pauses and modal openings. The sprite sheet is replaced by
 * one whose colours encode cube value, design and shade, so a single pixel tells which sprite was
 * drawn. Most tests go through WithWindow: it opens the window, runs the test's code while the
 * window is modal and then clicks OK, so checks placed after it see the session that OK has
 * restarted. Tile drawing uses the session's well and one work picture as scratch space, which is
 * why some tests inspect those directly.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "display/layout.h"
#include "engine/game_session.h"
#include "options/option_tiles.h"
#include "options/options_window.h"
#include "tests/game_fixture.h"

namespace {

// A sprite sheet whose pixels tell where they came from. A cube pixel of value v, design d
// and shade s is RGB(16v, 64d + 16s + 8, 7F); each design's silhouette is a rectangle of its
// own width; the shadows are rectangles of a gray of their own.
Color CubeColour(int v, int d, int s) {
    // Value 9, design 2, shade 3 gives 0x90B87F: 16 * 9 = 0x90 and 128 + 48 + 8 = 0xB8. The
    // largest parts used, 208 for value 13 and 184 for design 2, still fit in a byte.
    return RGB(std::uint8_t(16 * v), std::uint8_t(64 * d + 16 * s + 8), 0x7F);
}
// The shadow colours below and white all have another low byte, so they are not counted as cubes.
bool IsCubePixel(Color c) {
    return (c & 0xFF) == 0x7F;
}
// Shade adds at most 16 * 3 + 8 = 56, less than 64, so the division drops it and leaves the
// design.
int DesignOf(Color c) {
    return int((c >> 8) & 0xFF) / 64;
}
int ValueOf(Color c) {
    return int(c >> 16) / 16;
}

// Each kind of shadow has its own gray, so a probe can tell which shadow sprite was used and not
// merely that there is one.
constexpr Color SolidShadow = 0x808080;
constexpr std::array<Color, 3> FloorShadow{0x101010, 0x202020, 0x303030};
constexpr Color OtherTopShadow = 0x505050;  // the top-face shadows of designs 1 and 2

void FillRect(Bitmap& b, int left, int top, int w, int h, Color c) {
    for (int y = top; y < top + h; ++y)
        for (int x = left; x < left + w; ++x)
            b.setPixel(x, y, c);
}

// Each design takes 120 columns, four shades of 30, and the values are stacked 42 rows apart.
// Value 13 covers rows 505 to 545, and the silhouettes and shadows start at row 547 and end at
// 587, which fills the 360 x 588 sheet exactly.
void PaintSyntheticSheet(Bitmap& sheet) {
    sheet.fill(ColorWhite);
    for (int d = 0; d < 3; ++d) {
        // The insets 2, 4 and 6 make the cubes 26, 22 and 18 pixels wide, so sprites of different
        // designs differ in outline as well as colour.
        const int inset = 2 + 2 * d;
        for (int v = 1; v <= 13; ++v)
            for (int s = 0; s < 4; ++s)
                FillRect(sheet, 120 * d + 30 * s + inset, 42 * (v - 1) + 1, 30 - 2 * inset, 41,
                         CubeColour(v, d, s));
        FillRect(sheet, 120 * d + inset, 547, 30 - 2 * inset, 41, ColorBlack);
    }
    // Design 0 has its floor shadow in the second cell of its group, while designs 1 and 2 have
    // theirs in the third: 120 + 60 = 180 and 240 + 60 = 300. The second cells of those two, at
    // 150 and 270, hold the top-face shadows instead.
    FillRect(sheet, 30 + 2, 547, 26, 26, FloorShadow[0]);
    FillRect(sheet, 180 + 2, 547, 26, 26, FloorShadow[1]);
    FillRect(sheet, 300 + 2, 547, 26, 26, FloorShadow[2]);
    FillRect(sheet, 60 + 2, 547, 26, 26, SolidShadow);
    FillRect(sheet, 150 + 2, 547, 26, 26, OtherTopShadow);
    FillRect(sheet, 270 + 2, 547, 26, 26, OtherTopShadow);
}

// True when every pixel of the bitmap outside the rectangle has the colour.
bool OnlyColourOutside(const Bitmap& b, int left, int top, int w, int h, Color c) {
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) {
            // Right and bottom edges are exclusive: the rectangle 20, 20, 33, 37 used below covers
            // x 20 to 52 and y 20 to 56. What lies inside is ignored.
            const bool inside = x >= left && x < left + w && y >= top && y < top + h;
            if (!inside && b.pixel(x, y) != c) return false;
        }
    return true;
}

int CountCubePixels(const Bitmap& b) {
    int n = 0;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            n += IsCubePixel(b.pixel(x, y));
    return n;
}

}  // namespace

class OptionsWindowTest : public GameTest {
protected:
    OptionsWindowTest() {
        // As start-up sizes them: the frame picture and the sprite sheet.
        SetBounds(*f.work[32], 124, 393, 0, 0);
        // The sheet must have its size before it is painted, because the painting addresses pixels
        // across the full 360 x 588.
        SetBounds(f.block0, 360, 588, 0, 0);
        PaintSyntheticSheet(f.block0.image);
        // Size and position feed the centring sums of the layout test: at 15 twips a pixel, 300 x
        // 490 pixels are 4500 x 7350 twips.
        f.setClientSize(300, 490);
        f.setOuterPosition(3000, 1500);
        // The focus starts away from the main picture, so finding it there later proves that the
        // code moved it.
        f.s_button.setFocus();
    }

    // Opens the window through `open` (the menu by default), lets `use` work it, then clicks
    // its OK button.
    template <typename Use>
    void WithWindow(Use use, std::function<void()> open = {}) {
        // Without this flag a window that never opened would pass unnoticed, since the checks
        // inside `use` would simply not run.
        bool shown = false;
        hp.onModal = [&](Form& w) {
            shown = true;
            ASSERT_EQ(&w, &form2());
            use(form2());
            // OK comes after `use`, so a test that needs the well or the tiles as the open window
            // left them must look inside `use`.
            form2().ok_button.click();
        };
        // An empty std::function converts to false, which selects the menu entry.
        if (open) {
            open();
        } else {
            f.option.click();
        }
        EXPECT_TRUE(shown);
    }

    // A tile draw leaves its picture here until the next draw, so it has to be probed right after
    // the call.
    const Bitmap& Scratch() { return f.work[32]->image; }
};

TEST_F(OptionsWindowTest, TheWindowIsLaidOutCentredOnTheMainWindow) {
    WithWindow([&](Form2& w) {
        EXPECT_EQ(w.caption(), "オプション");
        EXPECT_EQ(w.clientWidth(), 329);
        EXPECT_EQ(w.clientHeight(), 417);
        EXPECT_EQ(w.outerLeft(), 2782);  // 3000 + 4500 / 2 - 4935 / 2 = 2782.5, to even
        EXPECT_EQ(w.outerTop(), 2048);   // 1500 + 7350 / 2 - 6255 / 2 = 2047.5, to even
        EXPECT_FALSE(w.closeBox);
        EXPECT_FALSE(w.minimizeBox);
        EXPECT_FALSE(w.maximizeBox);

        EXPECT_EQ(w.Message[0].caption(), "クリックして，ブロック出現の指定/解除をして下さい。");
        EXPECT_EQ(w.Message[1].caption(), "クリックして，ブロックのデザインを選択して下さい。");
        for (int m = 0; m < 2; ++m) {
            EXPECT_EQ(w.Message[m].left(), 8);
            EXPECT_EQ(w.Message[m].top(), m == 0 ? 8 : 304);
            EXPECT_EQ(w.Message[m].width(), 313);
            EXPECT_EQ(w.Message[m].height(), 17);
            EXPECT_EQ(w.Message[m].font().size, 10);
            EXPECT_EQ(w.Message[m].backColor(), ColorLightGray);
        }
        for (int k = 0; k < 2; ++k) {
            EXPECT_EQ(w.Kugiri[k].x1(), 8);
            EXPECT_EQ(w.Kugiri[k].x2(), 320);
            EXPECT_EQ(w.Kugiri[k].y1(), 292 + k);
            EXPECT_EQ(w.Kugiri[k].y2(), 292 + k);
        }
        EXPECT_EQ(w.Kugiri[0].borderColor, ColorDarkGray);
        EXPECT_EQ(w.Kugiri[1].borderColor, ColorWhite);

        // The step is 80 across and 84 down, a tile plus a gap of 7. Type 9, for example, is in
        // column 9 % 4 = 1 and row 9 / 4 = 2, at 88, 200.
        const int lefts[] = {8, 88, 168, 248}, tops[] = {32, 116, 200};
        for (int i = 0; i < 12; ++i) {
            const PictureBox& t = w.block_type[i];
            EXPECT_EQ(t.left(), lefts[i % 4]) << i;
            EXPECT_EQ(t.top(), tops[i / 4]) << i;
            EXPECT_EQ(t.width(), 73);
            EXPECT_EQ(t.height(), 77);
            EXPECT_EQ(t.border(), 2);
        }
        // The design tiles share the first three column positions of the type tiles; the OK button
        // takes the fourth.
        for (int d = 0; d < 3; ++d) {
            const PictureBox& t = w.block_design[d];
            EXPECT_EQ(t.left(), lefts[d]) << d;
            EXPECT_EQ(t.top(), 332);
            EXPECT_EQ(t.width(), 73);
            EXPECT_EQ(t.height(), 77);
            EXPECT_EQ(t.border(), 2);
        }
        EXPECT_EQ(w.ok_button.left(), 248);
        EXPECT_EQ(w.ok_button.top(), 332);
        EXPECT_EQ(w.ok_button.width(), 73);
        EXPECT_EQ(w.ok_button.height(), 77);
        EXPECT_EQ(w.ok_button.caption(), "OK");
        EXPECT_EQ(w.ok_button.font().size, 10);
    });
}

TEST_F(OptionsWindowTest, OnA120DpiScreenTheTextsAreEightPoints) {
    // 1440 twips an inch divided by 12 is 120 dpi. Eight points there are as many pixels as ten
    // points at 96 dpi, about 13.3, so the texts still fit the unchanged pixel layout.
    hp.twipsX = hp.twipsY = 12;
    WithWindow([&](Form2& w) {
        EXPECT_EQ(w.Message[0].font().size, 8);
        EXPECT_EQ(w.Message[1].font().size, 8);
        EXPECT_EQ(w.ok_button.font().size, 8);
        EXPECT_EQ(w.clientWidth(), 329);
        EXPECT_EQ(w.clientHeight(), 417);
    });
}

TEST_F(OptionsWindowTest, ATypeTileDrawsItsBlockInDesignZeroWithSolidShadowsOnTheFloor) {
    // A design other than 0 is in force on purpose: the tiles must ignore it.
    session.blockDesign = 2;
    session.blockEnabled.fill(1);
    struct Probe {
        std::int16_t type;
        int x, y;
        Color expected;
    };
    const Probe probes[] = {
        // The single cube (x 1, row 2, layer 16): sprite at (30, 23) in shade 1, its shadow
        // on the floor at (30, 53).
        {8, 45, 43, CubeColour(9, 0, 1)},
        {8, 45, 70, SolidShadow},
        {8, 31, 70, ColorWhite},
        // The square: its upper cubes rest on the lower ones and cast no shadow over them.
        {4, 45, 60, CubeColour(5, 0, 1)},
        // The skew: an upper cube with nothing below it shades the floor.
        {1, 40, 75, SolidShadow},
    };
    for (const Probe& p : probes) {
        DrawBlockTypeTile(p.type);
        EXPECT_EQ(Scratch().pixel(p.x, p.y), p.expected) << p.type << " at " << p.x << "," << p.y;
        for (int y = 0; y < 119; ++y)
            for (int x = 0; x < 115; ++x) {
                const Color c = Scratch().pixel(x, y);
                // Ground and shadow pixels are skipped, as they carry no design or value.
                if (!IsCubePixel(c)) continue;
                ASSERT_EQ(DesignOf(c), 0) << p.type;
                // Cube values are one above the type number, so type 8 is drawn with value 9.
                ASSERT_EQ(ValueOf(c), p.type + 1) << p.type;
            }
    }
    // The block stands in the spawn area meanwhile; the tile takes the ground.
    EXPECT_EQ(session.wellCells[2][17][1], 2);
    // This mark and the value 2 above come from the last probe, type 1, so the order of the probes
    // matters here.
    EXPECT_EQ(session.wellMarks[2][17][1], MarkFalling);
    session.blockEnabled[8] = 0;
    DrawBlockTypeTile(8);
    EXPECT_EQ(Scratch().pixel(0, 0), ColorDarkGray);
    // Disabling a type changes the ground, not the colour of its cubes.
    EXPECT_EQ(Scratch().pixel(45, 43), CubeColour(9, 0, 1));
    EXPECT_EQ(form2().block_type[8].backColor(), ColorDarkGray);
}

TEST_F(OptionsWindowTest, ADesignTileShowsItsCubeWithTheFloorShadowOnlyWhenChosen) {
    session.blockDesign = 1;
    for (std::int16_t d = 0; d < 3; ++d) {
        // The cube itself is drawn in the tile's own design either way; only the ground and the
        // shadow depend on the choice.
        const bool chosen = d == 1;
        DrawBlockDesignTile(d);
        EXPECT_EQ(Scratch().pixel(35, 30), CubeColour(1, d, 0)) << d;
        EXPECT_EQ(Scratch().pixel(35, 60), chosen ? FloorShadow[d] : ColorDarkGray) << d;
        EXPECT_EQ(Scratch().pixel(0, 0), chosen ? ColorWhite : ColorDarkGray) << d;
        EXPECT_EQ(form2().block_design[d].backColor(), chosen ? ColorWhite : ColorDarkGray);
    }
    // The floor shadow of design 0 is its top-face shadow.
    session.blockDesign = 0;
    DrawBlockDesignTile(0);
    EXPECT_EQ(Scratch().pixel(35, 60), FloorShadow[0]);
}

TEST_F(OptionsWindowTest, EveryOpeningBuildsTheTilesFromTheChoice) {
    session.blockEnabled.fill(0);
    session.blockEnabled[2] = session.blockEnabled[7] = 1;
    session.blockDesign = 2;
    WithWindow([&](Form2& w) {
        for (int i = 0; i < 12; ++i) {
            const PictureBox& t = w.block_type[i];
            // The picture is the tile without its border: 73 - 2 * 2 = 69.
            ASSERT_EQ(t.image.width(), 69);
            if (session.blockEnabled[i]) {
                EXPECT_EQ(t.backColor(), ColorWhite) << i;
                // An enabled block is drawn large enough to reach beyond the central rectangle,
                // while a disabled one stays inside it. This difference in size is what the
                // animations below move between.
                EXPECT_FALSE(OnlyColourOutside(t.image, 20, 20, 33, 37, ColorWhite)) << i;
            } else {
                EXPECT_EQ(t.backColor(), ColorDarkGray) << i;
                EXPECT_TRUE(OnlyColourOutside(t.image, 20, 20, 33, 37, ColorDarkGray)) << i;
            }
            // The check above ignores the centre, so this one makes sure that a small block is
            // really there.
            EXPECT_GT(CountCubePixels(t.image), 0) << i;
        }
        for (int d = 0; d < 3; ++d) {
            const PictureBox& t = w.block_design[d];
            EXPECT_EQ(t.backColor(), d == 2 ? ColorWhite : ColorDarkGray) << d;
            // Both sides are truth values: only the chosen design may reach outside the centre.
            EXPECT_EQ(OnlyColourOutside(t.image, 20, 20, 33, 37, ColorDarkGray), d != 2) << d;
        }
    });
}

TEST_F(OptionsWindowTest, ClickingTypeTilesTogglesThemWithTheirAnimations) {
    session.blockEnabled.fill(0);
    // The resting looks of the single cube's tile, enabled and not.
    Bitmap enabledLook, disabledLook;
    // Type 3 is enabled while type 8 is off, so that there is still an enabled type when OK
    // restarts the session.
    session.blockEnabled[3] = 1;
    WithWindow([&](Form2& w) { disabledLook = w.block_type[8].image; });
    session.blockEnabled[8] = 1;
    // From here on type 8 is the only enabled type, which the first click below depends on.
    session.blockEnabled[3] = 0;
    WithWindow([&](Form2& w) { enabledLook = w.block_type[8].image; });

    WithWindow([&](Form2& w) {
        PictureBox& tile = w.block_type[8];
        // Taken before the first click, for the comparison after the last animation.
        const int pumps = hp.doEventsCalls;

        // The only enabled type: a beep, nothing else.
        tile.mouseDown(MouseLeft, 10, 10);
        EXPECT_EQ(hp.beeps, 1);
        EXPECT_TRUE(hp.sleeps.empty());
        EXPECT_EQ(session.blockEnabled[8], 1);

        // A disabled type grows onto a white ground, 21 frames of 10 ms.
        std::vector<Bitmap> frames;
        // The picture is copied at each pause, so the list holds what a player would see frame by
        // frame.
        hp.onSleep = [&](int) { frames.push_back(w.block_type[3].image); };
        w.block_type[3].mouseDown(MouseMiddle, 10, 10);
        EXPECT_EQ(session.blockEnabled[3], 1);
        EXPECT_EQ(hp.sleeps, std::vector<int>(21, 10));
        ASSERT_EQ(frames.size(), 21u);
        // The ground turns white at once while the block is still small; only the later frames
        // reach outside the centre.
        EXPECT_TRUE(OnlyColourOutside(frames.front(), 20, 20, 33, 37, ColorWhite));
        EXPECT_FALSE(OnlyColourOutside(frames.back(), 20, 20, 33, 37, ColorWhite));

        // Now the first may go: it shrinks onto dark gray, 21 frames of 15 ms.
        hp.sleeps.clear();
        frames.clear();
        hp.onSleep = [&](int) { frames.push_back(tile.image); };
        tile.mouseDown(MouseLeft, 10, 10);
        EXPECT_EQ(session.blockEnabled[8], 0);
        EXPECT_EQ(hp.sleeps, std::vector<int>(21, 15));
        ASSERT_EQ(frames.size(), 21u);
        // Shrinking starts from a large block already on the dark ground.
        EXPECT_FALSE(OnlyColourOutside(frames.front(), 20, 20, 33, 37, ColorDarkGray));
        // The last frame must equal the resting picture pixel for pixel, or the tile would look
        // different after the next opening.
        EXPECT_EQ(tile.image, disabledLook);

        // And back: the growth ends in the look of an enabled tile.
        hp.onSleep = nullptr;
        tile.mouseDown(MouseLeft, 10, 10);
        EXPECT_EQ(session.blockEnabled[8], 1);
        EXPECT_EQ(tile.image, enabledLook);
        EXPECT_EQ(hp.doEventsCalls, pumps);  // the animations let no events run
    });
}

TEST_F(OptionsWindowTest, TheRightButtonDoesNothingOnAnyTile) {
    session.blockEnabled.fill(1);
    WithWindow([&](Form2& w) {
        // With another button these clicks would have an effect: the second would select a design,
        // and the third, on the current design, would beep.
        w.block_type[5].mouseDown(MouseRight, 10, 10);
        w.block_design[1].mouseDown(MouseRight, 10, 10);
        w.block_design[0].mouseDown(MouseRight, 10, 10);
    });
    EXPECT_EQ(session.blockEnabled[5], 1);
    EXPECT_EQ(session.blockDesign, 0);
    EXPECT_EQ(hp.beeps, 0);
    EXPECT_TRUE(hp.sleeps.empty());
}

TEST_F(OptionsWindowTest, ADesignTileSelectsItsDesignAndTheCurrentOneBeeps) {
    Bitmap chosenLook, unchosenLook;
    // With design 1 in force, tile 1 gives the chosen look and tile 0 the unchosen one, which is
    // the state the click below has to end in.
    session.blockDesign = 1;
    WithWindow([&](Form2& w) {
        chosenLook = w.block_design[1].image;
        unchosenLook = w.block_design[0].image;
    });
    session.blockDesign = 0;

    WithWindow([&](Form2& w) {
        w.block_design[0].mouseDown(MouseLeft, 10, 10);
        EXPECT_EQ(hp.beeps, 1);
        EXPECT_TRUE(hp.sleeps.empty());

        // The ground of the tile being animated, at each frame.
        std::vector<Color> grounds;
        hp.onSleep = [&](int) {
            // The number of grounds stored so far tells which tile is moving: the first 21 pauses
            // belong to the old tile 0, the next 21 to the new tile 1.
            grounds.push_back(w.block_design[grounds.size() < 21 ? 0 : 1].backColor());
        };
        w.block_design[1].mouseDown(MouseLeft, 10, 10);
        EXPECT_EQ(session.blockDesign, 1);
        // The shrinking pauses 5 ms a frame and the growing 10, in that order, 42 pauses
        // altogether.
        std::vector<int> pauses(21, 5);
        pauses.insert(pauses.end(), 21, 10);
        EXPECT_EQ(hp.sleeps, pauses);
        // The old tile shrinks on dark gray, then the new one grows on white.
        EXPECT_EQ(grounds.front(), ColorDarkGray);
        EXPECT_EQ(grounds.back(), ColorWhite);
        EXPECT_EQ(grounds.size(), 42u);
        EXPECT_EQ(w.block_design[1].image, chosenLook);
        EXPECT_EQ(w.block_design[0].backColor(), ColorDarkGray);
        EXPECT_TRUE(OnlyColourOutside(w.block_design[0].image, 20, 20, 33, 37, ColorDarkGray));
        // The last frame of the shrinking matches the look of a tile that was never chosen in that
        // opening.
        EXPECT_EQ(w.block_design[0].image, unchosenLook);
    });
}

TEST_F(OptionsWindowTest, OkStartsTheSessionAfreshFromTheNewChoice) {
    session.blockEnabled.fill(0);
    // Two types are enabled and one is clicked away, so the next block can only be type 4,
    // whatever is drawn at random.
    session.blockEnabled[4] = session.blockEnabled[9] = 1;
    WithWindow([&](Form2& w) {
        // The tiles used the well as scratch.
        EXPECT_NE(session.wellMarks[2][16][2], MarkNone);
        w.block_type[9].mouseDown(MouseLeft, 10, 10);
    });
    EXPECT_EQ(session.blockEnabled[9], 0);
    EXPECT_EQ(session.nextBlockType, 4);
    // WellGrid{} is all zeros, so comparing with it checks the entire grid at once.
    EXPECT_EQ(session.wellCells, WellGrid{});
    EXPECT_EQ(session.wellMarks, WellGrid{});
    EXPECT_EQ(session.gameState, GameIdle);
    // OK unloads the window and gives the focus to the main picture, not back to the button that
    // had it before.
    EXPECT_FALSE(form2().isLoaded());
    EXPECT_TRUE(f.main.hasFocus());
}

TEST_F(OptionsWindowTest, SpaceAndTheProcessKeyNeverPressOkButEnterDoes) {
    WithWindow([&](Form2& w) {
        EXPECT_TRUE(w.ok_button.hasFocus());
        // A result of 0 means the key was swallowed; Enter comes back unchanged so that it can
        // still act on the button.
        EXPECT_EQ(w.ok_button.keyDown(VK_SPACE), 0);
        EXPECT_EQ(w.ok_button.keyDown(VK_PROCESSKEY), 0);
        EXPECT_EQ(w.ok_button.keyDown(VK_RETURN), VK_RETURN);
        // Passing the keys through keyDown does not itself press OK; the click in WithWindow
        // closes the window.
        EXPECT_TRUE(w.isLoaded());
    });
}

TEST_F(OptionsWindowTest, TheLogoLooksPressedWhileTheButtonIsDownAndOpensTheWindowOnRelease) {
    f.title0.mouseDown(MouseLeft, 5, 5);
    EXPECT_EQ(f.title0.border(), 1);
    EXPECT_TRUE(f.main.hasFocus());
    EXPECT_TRUE(hp.modalForms.empty());

    // Checked while the window is modal: the logo must be raised again before the window opens,
    // not after it closes.
    WithWindow([&](Form2&) { EXPECT_EQ(f.title0.border(), 0); },
               [&] { f.title0.mouseUp(MouseLeft, 5, 5); });
    EXPECT_EQ(hp.modalForms, std::vector<std::string>{"Form2"});

    // The right button does not press it.
    f.title0.mouseDown(MouseRight, 5, 5);
    f.title0.mouseUp(MouseRight, 5, 5);
    EXPECT_EQ(f.title0.border(), 0);
    // Still the one opening from before, so the right button added none.
    EXPECT_EQ(hp.modalForms.size(), 1u);
}

TEST_F(OptionsWindowTest, TheWindowIsReachableOnlyBetweenGames) {
    // A started game disables the logo and the menu entry.
    f.title0.setEnabled(false);
    f.option.setEnabled(false);
    f.option.click();
    f.title0.mouseDown(MouseLeft, 5, 5);
    f.title0.mouseUp(MouseLeft, 5, 5);
    EXPECT_TRUE(hp.modalForms.empty());

    // Called on a disabled logo, the press only hands the focus back.
    PressTitle(TitlePressed);
    EXPECT_TRUE(f.main.hasFocus());
    EXPECT_EQ(f.title0.border(), 0);
    // Moves the focus away again, so that the release is tested by itself.
    f.s_button.setFocus();
    PressTitle(TitleReleased);
    EXPECT_TRUE(f.main.hasFocus());
    EXPECT_TRUE(hp.modalForms.empty());

    // Back between games, both open it.
    f.title0.setEnabled(true);
    f.option.setEnabled(true);
    // The empty callbacks suffice, as WithWindow itself fails when no window appears.
    WithWindow([](Form2&) {});
    WithWindow([](Form2&) {},
               [&] {
                   // Press and release are called in the order the mouse would cause them; the
                   // release is what opens the window.
                   PressTitle(TitlePressed);
                   PressTitle(TitleReleased);
               });
    EXPECT_EQ(hp.modalForms, (std::vector<std::string>{"Form2", "Form2"}));
}
