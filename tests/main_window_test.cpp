/*
 * Checks how the main window's menus, option buttons, pictures and timers act on the session and
 * on each other. The tests click or press a control of the fixture's form, then read the session
 * and the matching check marks, since the same setting can be reached by more than one route.
 * Focus is placed by hand before the checks on it, so that a move can be told from a control that
 * had it already. The timer test runs on the simulated clock of the fixture's platform object.
 */
#include <gtest/gtest.h>

#include "shell/main_window.h"
#include "tests/game_fixture.h"

class MainWindowTest : public GameTest {};

TEST_F(MainWindowTest, ModeMenusSelectTheOptionButtonAndKeepTheFocusThere) {
    // Starts the focus elsewhere, so finding it on the option button shows that the menu click
    // moved it.
    f.main.setFocus();
    f.clear_m.click();
    EXPECT_EQ(session.gameMode, ModeClear);
    EXPECT_TRUE(f.clear_mode.value());
    // The two modes exclude each other, so both buttons and both check marks are read after a
    // switch; a stale second mark would otherwise go unnoticed.
    EXPECT_FALSE(f.normal_mode.value());
    EXPECT_TRUE(f.clear_m.checked());
    EXPECT_FALSE(f.normal_m.checked());
    EXPECT_TRUE(f.clear_mode.hasFocus());

    f.normal_m.click();
    EXPECT_EQ(session.gameMode, ModeNormal);
    EXPECT_TRUE(f.normal_mode.value());
    EXPECT_FALSE(f.clear_mode.value());
    EXPECT_TRUE(f.normal_m.checked());
    EXPECT_FALSE(f.clear_m.checked());
    EXPECT_TRUE(f.normal_mode.hasFocus());
}

TEST_F(MainWindowTest, OptionButtonsSetTheModeAndTheCheckMarks) {
    f.clear_mode.click();
    EXPECT_EQ(session.gameMode, ModeClear);
    EXPECT_TRUE(f.clear_m.checked());
    EXPECT_FALSE(f.normal_m.checked());
    f.normal_mode.click();
    EXPECT_EQ(session.gameMode, ModeNormal);
    EXPECT_TRUE(f.normal_m.checked());
    EXPECT_FALSE(f.clear_m.checked());
}

TEST_F(MainWindowTest, MouseControlTogglesWithoutReleasingAHeldButton) {
    // Simulates a button held down during the toggle. Switching the mouse off or on must leave
    // this flag at 1.
    session.mouseHeld = 1;
    f.mouse_ctrl.click();
    EXPECT_EQ(session.mouseOff, 1);
    EXPECT_FALSE(f.mouse_ctrl.checked());
    EXPECT_EQ(session.mouseHeld, 1);
    f.mouse_ctrl.click();
    EXPECT_EQ(session.mouseOff, 0);
    EXPECT_TRUE(f.mouse_ctrl.checked());
    EXPECT_EQ(session.mouseHeld, 1);
}

TEST_F(MainWindowTest, PreviewTogglesFromTheMenuAndTheMouseDuringAndBetweenGames) {
    struct Case {
        const char* what;
        std::int16_t gameState;
        std::function<void(Form1&)> act;
    };
    const Case cases[] = {
        {"menu between games", GameIdle, [](Form1& w) { w.next_visible.click(); }},
        {"menu while playing", GamePlaying, [](Form1& w) { w.next_visible.click(); }},
        {"left press while playing", GamePlaying,
         [](Form1& w) { w.nextpic[0].mouseDown(MouseLeft, 10, 10); }},
        {"middle press while paused", GamePaused,
         [](Form1& w) { w.nextpic[0].mouseDown(MouseMiddle, 10, 10); }},
        {"left press between games", GameIdle,
         [](Form1& w) { w.nextpic[0].mouseDown(MouseLeft, 10, 10); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        session.gameState = c.gameState;
        // The flag is not reset between cases, so the expected value comes from the current one: 0
        // becomes 1 and 1 becomes 0. The check mark is its opposite.
        const std::int16_t before = session.nextHidden;
        c.act(f);
        EXPECT_EQ(session.nextHidden, 1 - before);
        EXPECT_EQ(f.next_visible.checked(), session.nextHidden == 0);
    }
}

TEST_F(MainWindowTest, ARightPressOnThePreviewOrTheLogoDoesNothing) {
    f.main.setFocus();
    f.nextpic[0].mouseDown(MouseRight, 10, 10);
    EXPECT_EQ(session.nextHidden, 0);
    EXPECT_TRUE(f.next_visible.checked());
    // Remembered before the press, so an unchanged border shows that the logo never took its
    // pressed look.
    const int logoBorder = f.title0.border();
    f.title0.mouseDown(MouseRight, 10, 10);
    f.title0.mouseUp(MouseRight, 10, 10);
    EXPECT_EQ(f.title0.border(), logoBorder);
    EXPECT_TRUE(hp.modalForms.empty());
    EXPECT_TRUE(f.main.hasFocus());
}

TEST_F(MainWindowTest, AMiddlePressOnTheLogoActsLikeTheLeftOne) {
    f.title0.mouseDown(MouseLeft, 10, 10);
    // The border during a left press serves as the reference for the middle press, so no fixed
    // border value is needed here.
    const int pressedBorder = f.title0.border();
    f.title0.mouseUp(MouseLeft, 10, 10);
    if (hp.modalForms.empty()) GTEST_SKIP() << "the logo opens no options window in this build";
    hp.modalForms.clear();
    // The logo is enabled again and the list of opened forms emptied, so the middle press starts
    // from the same state and the count of 1 is its own.
    f.title0.setEnabled(true);
    f.title0.mouseDown(MouseMiddle, 10, 10);
    EXPECT_EQ(f.title0.border(), pressedBorder);
    f.title0.mouseUp(MouseMiddle, 10, 10);
    EXPECT_EQ(hp.modalForms.size(), 1u);
}

TEST_F(MainWindowTest, TheLogoThePreviewAndTheScrollBarHandTheFocusBack) {
    for (Control* c : std::initializer_list<Control*>{&f.title0, &f.nextpic[0], &f.scroll_bar}) {
        // Moves the focus off the well before each control is tried; otherwise the check would
        // pass on the focus left by the previous round.
        f.re_button.setFocus();
        c->setFocus();
        EXPECT_TRUE(f.main.hasFocus()) << c->name();
    }
    // The buttons and the option buttons keep it.
    f.re_button.setFocus();
    EXPECT_TRUE(f.re_button.hasFocus());
}

TEST_F(MainWindowTest, TheOneShotTimersTickOnceAndSwitchThemselvesOff) {
    f.Timer2.setEnabled(true);
    f.Timer4.setEnabled(true);
    hp.advance(299);
    // Still on after 299 ms and off after one more, which fixes the interval of Timer2 at 300. For
    // Timer4 the test shows just that it has ticked by then.
    EXPECT_TRUE(f.Timer2.enabled());
    hp.advance(1);
    EXPECT_FALSE(f.Timer2.enabled());
    EXPECT_FALSE(f.Timer4.enabled());
    // With the timers off, -1 stands for no tick pending, so they cannot fire a second time.
    EXPECT_EQ(hp.nextTick(f.Timer2), -1);
    EXPECT_EQ(hp.nextTick(f.Timer4), -1);
}
