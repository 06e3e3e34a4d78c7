/*
 * Checks the window geometry for the eight screen sizes against literal tables, then checks the
 * ways a player changes the size. LayoutTest writes the step into the session and calls
 * LayoutMainWindow directly, so its expectations depend on the layout arithmetic alone.
 * SizeControlTest starts from a laid-out window and goes through the menus and the scroll bar
 * instead, where session, scroll bar, menus and client area have to agree after a change. Both
 * read the same form and session from the fixture, and the Steps table serves both groups, indexed
 * by step in the second.
 */
#include <gtest/gtest.h>

#include "display/layout.h"
#include "tests/game_fixture.h"

namespace {

// Counts the picture changes of a control, so a test can tell whether anything was drawn.
class PictureCounter : public ControlObserver {
  public:
    // Changes of other properties are ignored, so moving or resizing the observed control does not
    // raise the count.
    void propertyChanged(Control&, Prop what) override {
        if (what == Prop::Picture) ++pictures;
    }
    int pictures = 0;
};

// One row of the expected geometry, in pixels except for the font size. The client width is 243 +
// 12 * step, but the height has no such formula: it grows by 39 a step except from step 4 to 5,
// where 549 becomes 587. The tops and heights are therefore written out instead of computed.
struct StepCase {
    int step;
    int clientWidth, clientHeight;
    int bannerHeight, gameTop, overTop, pauseTop;
    float bannerFont;
};

// The eight sizes on a 96-dpi screen.
const StepCase Steps[] = {
    {0, 243, 393, 25, 171, 196, 183, 20}, {1, 255, 432, 27, 188, 215, 201, 22},
    {2, 267, 471, 30, 205, 235, 219, 24}, {3, 279, 510, 32, 222, 254, 237, 25},
    {4, 291, 549, 34, 239, 274, 256, 27}, {5, 303, 587, 37, 256, 294, 274, 30},
    {6, 315, 626, 40, 273, 313, 292, 32}, {7, 327, 665, 42, 290, 333, 311, 34},
};

// The tests fill this by position, so the order width, height, left, top must stay as it is;
// swapped fields would still compile.
struct Place {
    int width, height, left, top;
};

Place PlaceOf(const Control& c) {
    return {c.width(), c.height(), c.left(), c.top()};
}

bool operator==(const Place& a, const Place& b) {
    return a.width == b.width && a.height == b.height && a.left == b.left && a.top == b.top;
}

// Lets a failed EXPECT_EQ print a readable size and position instead of the raw bytes of the
// struct.
std::ostream& operator<<(std::ostream& os, const Place& p) {
    return os << p.width << "x" << p.height << " at " << p.left << "," << p.top;
}

}  // namespace

class LayoutTest : public GameTest {
  protected:
    // Bypasses the scroll bar and its change event, so neither the scroll bar's value nor the size
    // menus can be relied on after this call.
    void LayOut(int step) {
        session.screenSize = std::int16_t(step);
        LayoutMainWindow();
    }
};

TEST_F(LayoutTest, EachStepGivesTheTabledWindowWellAndBanners) {
    f.setFrameExtent(6, 44);  // a frame and a menu bar must not change the client area
    for (const StepCase& c : Steps) {
        SCOPED_TRACE("step " + std::to_string(c.step));
        LayOut(c.step);
        // The well widens by 12 pixels a step, and what stands to its right moves by the same
        // amount. At step 7, e is 84: the well is 208 wide, the preview starts at 211 and the
        // client area is 327 wide.
        const int e = 12 * c.step;
        EXPECT_EQ(f.clientWidth(), c.clientWidth);
        EXPECT_EQ(f.clientHeight(), c.clientHeight);
        EXPECT_EQ(PlaceOf(f.main), (Place{e + 124, c.clientHeight, 0, 0}));
        EXPECT_EQ(f.main.drawableWidth(), e + 120);
        EXPECT_EQ(f.main.drawableHeight(), c.clientHeight - 4);
        EXPECT_EQ(PlaceOf(f.g_o0), (Place{e + 124, c.bannerHeight, 0, c.gameTop}));
        EXPECT_EQ(PlaceOf(f.g_o1), (Place{e + 124, c.bannerHeight, 0, c.overTop}));
        EXPECT_EQ(PlaceOf(f.lblPause), (Place{e + 124, c.bannerHeight, 0, c.pauseTop}));
        for (const Label* banner : {&f.g_o0, &f.g_o1, &f.lblPause}) {
            EXPECT_EQ(banner->font().size, c.bannerFont) << banner->name();
        }
        EXPECT_EQ(f.nextpic[0].left(), e + 127);
    }
}

TEST_F(LayoutTest, ThePanelKeepsItsSizesAndTopsAndOnlyMovesRight) {
    // Places at step 0. The loop adds 12 * step to the left edge alone, so the scroll bar at 225
    // is expected at 261 in step 3 with its top still at 174.
    const std::pair<Control*, Place> panel[] = {
        {&f.nextpic[0], {115, 119, 127, 0}}, {&f.title0, {115, 49, 127, 122}},
        {&f.s_button, {95, 22, 127, 174}},   {&f.re_button, {95, 22, 127, 199}},
        {&f.pro_button, {95, 22, 127, 224}}, {&f.rot_button, {95, 22, 127, 249}},
        {&f.scroll_bar, {17, 97, 225, 174}}, {&f.mode_frame, {115, 50, 127, 273}},
        {&f.l_level, {38, 17, 127, 329}},    {&f.level_label, {75, 22, 167, 325}},
        {&f.l_line, {38, 17, 127, 352}},     {&f.line_label, {75, 22, 167, 348}},
        {&f.l_score, {38, 17, 127, 375}},    {&f.score_label, {75, 22, 167, 371}},
    };
    for (int step = 0; step <= 7; ++step) {
        LayOut(step);
        for (const auto& [control, at0] : panel) {
            const Place expected{at0.width, at0.height, at0.left + 12 * step, at0.top};
            EXPECT_EQ(PlaceOf(*control), expected) << control->name() << " at step " << step;
        }
    }
}

TEST_F(LayoutTest, AtStepFiveTheWellIsOneRowShorterThanTheStretchedFrame) {
    LayOut(5);
    EXPECT_EQ(f.g_o0.height(), 37);
    // Step 0 has 393 - 4 = 389 drawable rows, and 389 * 1.5 gives the 583.5. The banner above
    // follows the same pattern: 25 * 1.5 = 37.5 becomes 37.
    EXPECT_EQ(f.main.drawableHeight(), 583);  // the frame stretched by 1.5 is 583.5 rows
}

TEST_F(LayoutTest, BannerFontsFollowTheScreenResolution) {
    // An inch has 1440 twips, so 12 twips per pixel means 120 dpi where 15 means 96. Font sizes
    // shrink by 12 / 15 to keep their pixel height, 20 becoming 16, while the client area keeps
    // its pixel size.
    hp.twipsX = hp.twipsY = 12;  // 120 dpi
    LayOut(0);
    EXPECT_EQ(f.g_o0.font().size, 16);
    EXPECT_EQ(f.clientWidth(), 243);
    EXPECT_EQ(f.clientHeight(), 393);
    LayOut(7);
    EXPECT_EQ(f.lblPause.font().size, 27);  // floor(34 * 12 / 15)
    EXPECT_EQ(f.clientWidth(), 327);
}

TEST_F(LayoutTest, TheWindowKeepsItsTopLeftCornerWhenItGrows) {
    f.setOuterPosition(3000, 1500);
    LayOut(4);
    EXPECT_EQ(f.outerLeft(), 3000);
    EXPECT_EQ(f.outerTop(), 1500);
}

class SizeControlTest : public LayoutTest {
  protected:
    // Gives the window its sizes before a test acts, since the checks compare against a finished
    // layout.
    SizeControlTest() { LayoutMainWindow(); }
};

TEST_F(SizeControlTest, TheSizeMenusAndTheScrollBarMoveBetweenSteps) {
    struct Case {
        const char* what;
        int from;
        std::function<void(Form1&)> act;
        int to;
        bool smallEnabled, largeEnabled;
    };
    const Case cases[] = {
        {"F5 at step 1", 1, [](Form1& w) { w.small_size.click(); }, 0, false, true},
        {"F5 at step 7", 7, [](Form1& w) { w.small_size.click(); }, 6, true, true},
        {"F6 at step 0", 0, [](Form1& w) { w.large_size.click(); }, 1, true, true},
        {"F6 at step 6", 6, [](Form1& w) { w.large_size.click(); }, 7, true, false},
        {"F5 at step 0", 0, [](Form1& w) { w.small_size.click(); }, 0, false, true},
        {"F6 at step 7", 7, [](Form1& w) { w.large_size.click(); }, 7, true, false},
        {"drag from 0 to 7", 0, [](Form1& w) { w.scroll_bar.setValue(7); }, 7, true, false},
        {"drag from 7 to 0", 7, [](Form1& w) { w.scroll_bar.setValue(0); }, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Goes through the change event, so session, window and menus all reach the starting step
        // and a case does not depend on where the one before it ended.
        f.scroll_bar.setValue(c.from);
        // Parks the focus away from the well; otherwise the focus check below would pass even if
        // the size change never moved it.
        f.re_button.setFocus();
        c.act(f);
        EXPECT_EQ(session.screenSize, c.to);
        EXPECT_EQ(f.scroll_bar.value(), c.to);
        EXPECT_EQ(f.clientWidth(), Steps[c.to].clientWidth);
        EXPECT_EQ(f.clientHeight(), Steps[c.to].clientHeight);
        EXPECT_EQ(f.small_size.enabled(), c.smallEnabled);
        EXPECT_EQ(f.large_size.enabled(), c.largeEnabled);
        // A click at either end of the range changes no size, so nothing is asserted about the
        // focus there.
        if (c.from != c.to) {
            EXPECT_TRUE(f.main.hasFocus());
        }
    }
}

TEST_F(SizeControlTest, AChangeEventWithTheStoredSizeChangesAndDrawsNothing) {
    PictureCounter counter;
    f.main.observer = &counter;
    f.re_button.setFocus();
    session.screenSize = 3;  // as start-up stores the size before it sets the scroll bar
    f.scroll_bar.setValue(3);
    // The new value equals the stored one, so the event has nothing to do. The client area stays
    // at the 243 pixels of step 0 although step 3 would make it 279, and the menus and the focus
    // stay as they were.
    EXPECT_EQ(counter.pictures, 0);
    EXPECT_EQ(f.clientWidth(), 243);
    EXPECT_EQ(f.main.width(), 124);
    EXPECT_FALSE(f.small_size.enabled());
    EXPECT_TRUE(f.large_size.enabled());
    EXPECT_TRUE(f.re_button.hasFocus());
    // The counter is a local that dies before the fixture's form, so the control must not keep a
    // pointer to it.
    f.main.observer = nullptr;
}
