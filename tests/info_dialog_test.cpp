/*
 * The checks here run inside the dialog's own modal call: a hook receives the form while it is
 * open, inspects it and then presses OK. The dialog is opened either by the main window's version
 * command or by ShowInfoDialog with a mode, and both use the same form, so each layout test also
 * checks that the other mode's controls are hidden. Around the dialog the tests watch the state it
 * shares with the game: the timers, the music commands and the keyboard focus. The last test needs
 * no dialog and examines the generated card picture by itself.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "resources/level_clear_picture.h"
#include "shell/info_dialog.h"
#include "tests/game_fixture.h"

namespace {

struct Box {
    int width, height, left, top;
};

// The order is width, height, left, top, so the expected Box{115, 49, 73, 0} means 115 x 49 pixels
// at column 73, row 0.
Box BoundsOf(const Control& c) {
    return {c.width(), c.height(), c.left(), c.top()};
}

bool operator==(const Box& a, const Box& b) {
    return a.width == b.width && a.height == b.height && a.left == b.left && a.top == b.top;
}

// It has to stand in the same namespace as Box, because GoogleTest finds it by argument-dependent
// lookup when it prints a failed comparison.
std::ostream& operator<<(std::ostream& os, const Box& b) {
    return os << b.width << "x" << b.height << " at " << b.left << "," << b.top;
}

}  // namespace

class InfoDialogTest : public GameTest {
protected:
    InfoDialogTest() {
        // The main window somewhere on the screen, with a frame around its client area.
        f.setFrameExtent(6, 44);
        // With the frame of 6 and 44 this makes the window 300 x 490 pixels, or 4500 x 7350 twips
        // at 15 twips per pixel. The expected dialog positions are worked out from these figures.
        f.setClientSize(294, 446);
        f.setOuterPosition(3000, 1500);
        // A running game with the music on.
        session.gameState = GamePlaying;
        f.Timer1.setEnabled(true);
        // The focus starts away from the well, so a later check that the well has it proves that
        // the dialog moved it.
        f.s_button.setFocus();
    }

    // Opens the dialog through `open`, lets `look` inspect it, then clicks its OK button.
    template <typename Open, typename Look>
    void OpenAndClose(Open open, Look look) {
        bool shown = false;
        // The hook captures locals by reference and is good for this call alone. Every use of the
        // helper installs a new one before it opens the dialog.
        hp.onModal = [&](Form& w) {
            shown = true;
            // A fatal failure leaves just this lambda, skipping the inspection and the click. One
            // inside `look` returns from `look` alone, and OK is still clicked.
            ASSERT_EQ(&w, &form3());
            look(form3());
            form3().OK_btn.click();
        };
        open();
        // Without this, a dialog that never opened would pass, since none of the checks in `look`
        // would have run.
        EXPECT_TRUE(shown);
    }
};

TEST_F(InfoDialogTest, TheVersionBoxIsLaidOutAndCentredOnTheMainWindow) {
    // The logo and the icon are taken from the main window, so the test gives both known sizes and
    // colours first. The marked corner pixel shows that the logo arrives uncut.
    f.title0.setWidth(115);
    f.title0.setHeight(49);
    f.title0.fitImage();
    f.title0.image.setPixel(114, 48, 0x123456);  // the logo's far corner
    f.icon = Bitmap(32, 32, 0x00FF00);

    OpenAndClose([&] { f.version.click(); },
                 [&](Form3& w) {
                     EXPECT_EQ(w.caption(), "バージョン情報");
                     // At 15 twips per pixel, 260 x 245 is 3900 x 3675 twips, the size used in the
                     // centring below. The dialog's own frame is not counted.
                     EXPECT_EQ(w.clientWidth(), 260);
                     EXPECT_EQ(w.clientHeight(), 245);
                     // Main window 300 x 490 pixels at (3000, 1500) twips: centred on it, in twips.
                     EXPECT_EQ(w.outerLeft(), 3300);  // 3000 + 4500 / 2 - 3900 / 2
                     EXPECT_EQ(w.outerTop(), 3338);  // 1500 + 7350 / 2 - 3675 / 2 = 3337.5, to even
                     EXPECT_FALSE(w.closeBox);
                     EXPECT_FALSE(w.minimizeBox);
                     EXPECT_FALSE(w.maximizeBox);

                     EXPECT_EQ(BoundsOf(w.title1), (Box{115, 49, 73, 0}));
                     EXPECT_EQ(BoundsOf(w.title_icon), (Box{32, 32, 20, 60}));
                     // The button keeps 8 pixels free on three sides: 8 + 244 = 252 of 260 across,
                     // and 207 + 30 = 237 of 245 down.
                     EXPECT_EQ(BoundsOf(w.OK_btn), (Box{244, 30, 8, 207}));
                     EXPECT_TRUE(w.title1.visible());
                     EXPECT_TRUE(w.title_icon.visible());
                     EXPECT_FALSE(w.PicBack.visible());
                     EXPECT_FALSE(w.lblClear.visible());
                     EXPECT_EQ(w.title1.image.pixel(114, 48), 0x123456u);
                     EXPECT_EQ(w.title_icon.picture, f.icon);

                     EXPECT_EQ(w.font().size, 10);
                     EXPECT_EQ(w.OK_btn.font().size, 10);
                     EXPECT_EQ(w.OK_btn.caption(), "OK");
                     EXPECT_TRUE(w.OK_btn.hasFocus());
                 });
}

TEST_F(InfoDialogTest, TheVersionBoxPrintsItsTextsBesideTheIconAndBelowTheSeparator) {
    OpenAndClose(
        [&] { f.version.click(); },
        [&](Form3& w) {
            const int line = 14, smallLine = 7;  // 10 and 5 points on a 96-dpi screen
            ASSERT_EQ(w.printed.size(), 5u);
            // Five empty lines first: the name and the version stand at the icon's right.
            EXPECT_EQ(w.printed[0].text, "                   ＶＵＬＭＥＫ  for  Windows95");
            EXPECT_EQ(w.printed[0].y, 5 * line);
            EXPECT_EQ(w.printed[1].text, "                                       Version 1.50");
            EXPECT_EQ(w.printed[1].y, 6 * line);
            EXPECT_GT(w.printed[1].y, 60 - line);  // beside the icon, which stands at 60..91
            EXPECT_LT(w.printed[1].y, 92);
            for (const PrintedText& t : w.printed) {
                EXPECT_EQ(t.x, 0);
                EXPECT_EQ(t.color, ColorBlack);
                EXPECT_FALSE(t.text.empty());
            }

            // Two lines, dark above white, form an engraved separator. It runs from 8 to 252, the
            // same left and right edges as the OK button.
            ASSERT_EQ(w.drawnLines.size(), 2u);
            EXPECT_EQ(w.drawnLines[0].y1, 130);
            EXPECT_EQ(w.drawnLines[0].color, ColorDarkGray);
            EXPECT_EQ(w.drawnLines[1].y1, 131);
            EXPECT_EQ(w.drawnLines[1].color, ColorWhite);
            for (const DrawnLine& l : w.drawnLines) {
                EXPECT_EQ(l.x1, 8);
                EXPECT_EQ(l.x2, 252);
                EXPECT_EQ(l.y1, l.y2);
            }

            // The credits go on from the separator's end: an empty line, then the three lines
            // with a half-height empty line between them, each in the window's font.
            EXPECT_EQ(w.printed[2].y, 131 + line);
            EXPECT_EQ(w.printed[3].y, w.printed[2].y + line + smallLine);
            EXPECT_EQ(w.printed[4].y, w.printed[3].y + line + smallLine);
            for (int i = 2; i < 5; ++i)
                EXPECT_EQ(w.printed[i].font.size, 10);
            // The credits start at 145, 166 and 187, so the last one ends at 201, six pixels above
            // the button at 207.
            EXPECT_LE(w.printed[4].y + line, w.OK_btn.top());
        });
}

TEST_F(InfoDialogTest, FontsFollowTheScreensTwipsPerPixel) {
    struct Case {
        float twips;
        float windowFont, cardFont;
    };
    for (const Case c : {Case{15, 10, 20}, Case{12, 8, 16}}) {
        hp.twipsX = hp.twipsY = c.twips;
        OpenAndClose([&] { ShowInfoDialog(InfoVersion); },
                     [&](Form3& w) {
                         EXPECT_EQ(w.font().size, c.windowFont) << c.twips;
                         EXPECT_EQ(w.OK_btn.font().size, c.windowFont) << c.twips;
                         EXPECT_EQ(w.clientWidth(), 260) << c.twips;
                         EXPECT_EQ(w.clientHeight(), 245) << c.twips;
                     });
        OpenAndClose([&] { ShowInfoDialog(InfoLevelClear); },
                     [&](Form3& w) {
                         EXPECT_EQ(w.lblClear.font().size, c.cardFont) << c.twips;
                         EXPECT_EQ(w.clientWidth(), 231) << c.twips;
                     });
    }
}

TEST_F(InfoDialogTest, TheLevelClearCardShowsTheClearedLevelOverItsPicture) {
    // session.level counts from 0 and the caption from 1, hence 11 gives "LEVEL 12".
    struct Case {
        std::int16_t level;
        const char* text;
    };
    for (const Case c : {Case{0, "LEVEL 1 CLEAR ! !"}, Case{11, "LEVEL 12 CLEAR ! !"},
                         Case{30, "LEVEL 31 CLEAR ! !"}, Case{31, "LEVEL 32 CLEAR ! !"}}) {
        session.level = c.level;
        OpenAndClose([&] { ShowInfoDialog(InfoLevelClear); },
                     [&](Form3& w) { EXPECT_EQ(w.lblClear.caption(), c.text); });
    }

    OpenAndClose(
        [&] { ShowInfoDialog(InfoLevelClear); },
        [&](Form3& w) {
            EXPECT_EQ(w.caption(), "クリア");
            EXPECT_EQ(w.clientWidth(), 231);
            EXPECT_EQ(w.clientHeight(), 210);
            EXPECT_EQ(w.outerLeft(), 3518);  // 3000 + 4500 / 2 - 3465 / 2 = 3517.5, to even
            EXPECT_EQ(w.outerTop(), 3600);   // 1500 + 7350 / 2 - 3150 / 2
            // This box is slightly larger than the 227 x 159 picture, which is why the pixel loop
            // below runs over the picture's size and not the control's.
            EXPECT_EQ(BoundsOf(w.PicBack), (Box{231, 164, 0, 0}));
            EXPECT_EQ(BoundsOf(w.lblClear), (Box{121, 57, 56, 56}));
            EXPECT_EQ(BoundsOf(w.OK_btn), (Box{215, 30, 8, 172}));
            // Being inside the picture box, the label has its position measured from that box, and
            // its transparent background lets the picture show through.
            EXPECT_EQ(w.lblClear.container(), &w.PicBack);
            EXPECT_TRUE(w.PicBack.visible());
            EXPECT_TRUE(w.lblClear.visible());
            EXPECT_FALSE(w.title1.visible());
            EXPECT_FALSE(w.title_icon.visible());
            EXPECT_EQ(w.lblClear.foreColor(), 0x0000FFu);
            EXPECT_TRUE(w.lblClear.transparent());
            EXPECT_TRUE(w.lblClear.wordWrap);
            EXPECT_EQ(w.lblClear.alignment(), Align::Left);
            EXPECT_EQ(w.lblClear.font().name, "ＭＳ Ｐゴシック");
            EXPECT_TRUE(w.printed.empty());
            EXPECT_TRUE(w.drawnLines.empty());
            EXPECT_TRUE(w.OK_btn.hasFocus());

            const Bitmap picture = LevelClearPicture();
            for (int y = 0; y < picture.height(); ++y) {
                for (int x = 0; x < picture.width(); ++x) {
                    // ASSERT stops at the first wrong pixel; EXPECT could report up to 36093 of
                    // them.
                    ASSERT_EQ(w.PicBack.image.pixel(x, y), picture.pixel(x, y)) << x << "," << y;
                }
            }
        });
}

TEST_F(InfoDialogTest, AnotherModeShowsNothing) {
    ShowInfoDialog(0);
    ShowInfoDialog(3);
    EXPECT_TRUE(hp.modalForms.empty());
}

TEST_F(InfoDialogTest, OkResumesOnlyAGameBeingPlayedAndGivesTheFocusToTheWell) {
    struct Case {
        std::int16_t state;
        bool resumes;
    };
    for (const Case c : {Case{GamePlaying, true}, Case{GamePaused, false}, Case{GameIdle, false}}) {
        session.gameState = c.state;
        // The fall clock is set to match the state, as it would be in a real game: running only
        // while playing.
        f.Timer1.setEnabled(c.state == GamePlaying);
        f.s_button.setFocus();
        hp.mciCommands.clear();
        PlaceFallingBlock(8, 1, 2, 16);
        OpenAndClose([&] { f.version.click(); },
                     [&](Form3&) {
                         // While the box is open the block stays where it is and the music is
                         // silent.
                         EXPECT_FALSE(f.Timer1.enabled());
                         EXPECT_FALSE(f.Timer3.enabled());
                         hp.advance(5000);
                         EXPECT_EQ(session.cubeZ[0], 16);
                     });
        EXPECT_EQ(f.Timer1.enabled(), c.resumes) << c.state;
        // The music is stopped in every state, but started again only for a game in play.
        // Comparing the complete list also rules out additional commands.
        const std::vector<std::string> expected =
            c.resumes ? std::vector<std::string>{"stop bgm", "play bgm"}
                      : std::vector<std::string>{"stop bgm"};
        EXPECT_EQ(hp.mciCommands, expected) << c.state;
        EXPECT_TRUE(f.main.hasFocus()) << c.state;
        EXPECT_FALSE(form3().isLoaded());
        // The next case places its block in an empty well again.
        session.wellCells = {};
        session.wellMarks = {};
    }
}

TEST_F(InfoDialogTest, SpaceAndTheProcessKeyNeverPressOkButEnterDoes) {
    OpenAndClose([&] { f.version.click(); },
                 [&](Form3& w) {
                     // The handler's result is the key that goes on to the button: 0 swallows it,
                     // and the unchanged code lets it through. OK has the focus, so an unswallowed
                     // Space would press it.
                     EXPECT_EQ(w.OK_btn.keyDown(VK_SPACE), 0);
                     EXPECT_EQ(w.OK_btn.keyDown(VK_PROCESSKEY), 0);
                     EXPECT_EQ(w.OK_btn.keyDown(VK_RETURN), VK_RETURN);
                     EXPECT_TRUE(w.isLoaded());
                 });
}

TEST(LevelClearPicture, IsAFrameOfColouredCubesAroundALightSky) {
    const Bitmap b = LevelClearPicture();
    ASSERT_EQ(b.width(), 227);
    ASSERT_EQ(b.height(), 159);
    // The top faces of the first cubes of the top row, in the block colours' order.
    EXPECT_EQ(b.pixel(5, 0), 0xFFFF00u);
    EXPECT_EQ(b.pixel(19 + 5, 0), 0xFF0000u);
    EXPECT_EQ(b.pixel(38 + 5, 0), 0x00FF00u);
    // Inside the frame only sky and clouds: light, and fully blue, for the card's blue text.
    for (int y = 19; y < 140; ++y) {
        for (int x = 19; x < 208; ++x) {
            const Color c = b.pixel(x, y);
            ASSERT_GE(c & 0xFF, 0xE8u) << x << "," << y;
            ASSERT_GE(c >> 16, 0x78u) << x << "," << y;
        }
    }

    // The picture is written out for viewing only if this variable names a directory. Binary mode
    // matters, as newline translation would corrupt the pixel bytes.
    if (const char* dir = std::getenv("VULMEK_TEST_OUTPUT")) {
        std::filesystem::create_directories(dir);
        std::ofstream out(std::string(dir) + "/level_clear_picture.ppm", std::ios::binary);
        out << "P6\n" << b.width() << " " << b.height() << "\n255\n";
        for (int y = 0; y < b.height(); ++y) {
            for (int x = 0; x < b.width(); ++x) {
                const Color c = b.pixel(x, y);
                // A binary PPM wants red, green, blue; each cast keeps the low byte, so 0x123456
                // becomes 12, 34, 56.
                out.put(char(c >> 16)).put(char(c >> 8)).put(char(c));
            }
        }
    }
}
