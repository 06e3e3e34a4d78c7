// Window sizes and places in twips at screens whose twips per pixel is not a whole number:
// the sizing sums round it, and so does the windows' own conversion, so every client area
// comes out exact.
#include "display/layout.h"
#include "shell/dialogs.h"
#include "tests/game_fixture.h"

class WindowTwipsTest : public GameTest {};

namespace {

struct Screen {
    float twips;  // 1440 / dpi
    int whole;
};
// 96, 100, 120, 125 and 144 dpi.
const Screen Screens[] = {{15, 15}, {14.4f, 14}, {12, 12}, {11.52f, 12}, {10, 10}};

}  // namespace

TEST_F(WindowTwipsTest, OuterSizesConvertAtTheWholeTwipsPerPixel) {
    for (const Screen s : Screens) {
        SCOPED_TRACE(s.twips);
        hp.twipsX = hp.twipsY = s.twips;
        EXPECT_EQ(WindowTwipsPerPixelX(), s.whole);
        EXPECT_EQ(WindowTwipsPerPixelY(), s.whole);
        Form w("w");
        w.setFrameExtent(6, 29);
        w.setClientSize(100, 50);
        EXPECT_EQ(w.outerWidth(), 106 * s.whole);
        EXPECT_EQ(w.outerHeight(), 79 * s.whole);
        w.setOuterSize(w.outerWidth() + 3 * s.whole, w.outerHeight() - 2 * s.whole);
        EXPECT_EQ(w.clientWidth(), 103);
        EXPECT_EQ(w.clientHeight(), 48);
    }
}

TEST_F(WindowTwipsTest, DialogsAndTheMainWindowGetTheirExactClientArea) {
    struct Size {
        int width, height;
    };
    const Size dialogs[] = {{537, 176}, {416, 216}, {329, 417}, {260, 245}, {231, 210}};
    for (const Screen s : Screens) {
        SCOPED_TRACE(s.twips);
        hp.twipsX = hp.twipsY = s.twips;
        for (const Size d : dialogs) {
            Form dialog("dialog");
            dialog.setFrameExtent(6, 29);
            dialog.setClientSize(300, 200);  // what the window had before it was sized
            SizeAndCentreDialog(dialog, d.width, d.height);
            EXPECT_EQ(dialog.clientWidth(), d.width);
            EXPECT_EQ(dialog.clientHeight(), d.height);
        }
        f.setFrameExtent(6, 49);
        for (std::int16_t step : {0, 5, 7}) {
            session.screenSize = step;
            LayoutMainWindow();
            EXPECT_EQ(f.clientWidth(), 243 + 12 * step) << step;
        }
        EXPECT_EQ(f.clientHeight(), 393 + 272);
    }
}
