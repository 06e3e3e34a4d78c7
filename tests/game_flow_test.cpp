/*
 * Plays games through the main window's own buttons and menu entries and checks the session, the
 * controls, the music commands and the virtual clock after each change of state: start, pause,
 * resume, reset and game over. The game-over animation runs to its end inside a single call, so
 * its tests look into it from a wrapper around Timer4's handler, which WatchGameOverSteps must
 * install before the game ends. The wrapper fills steps and then calls atStep, where a test can
 * interfere halfway. Questions and input boxes are answered from lists that are filled before the
 * click that raises them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/game_flow.h"
#include "tests/game_fixture.h"

namespace {

const char* const ResetQuestion = "プレイ中ですが、リセットしますか？";

// Left of g_o0 after each of the 19 steps (g_o1 mirrors it), by the banner offset.
const std::vector<int> StepsFrom124{-117, -111, -104, -98, -91, -85, -78, -72, -65, -59,
                                    -52,  -46,  -39,  -33, -26, -20, -13, -7,  0};
// Both tables equal the offset times the steps still to go, divided by 19 and rounded. After step
// 1 that is 244 * 18 / 19 = 231.2, hence -231, and 124 * 18 / 19 = 117.5, hence -117; after step
// 19 nothing is left.
const std::vector<int> StepsFrom244{-231, -218, -205, -193, -180, -167, -154, -141, -128, -116,
                                    -103, -90,  -77,  -64,  -51,  -39,  -26,  -13,  0};

}  // namespace

// Groups the controls by how they follow the game, so that a state is described by a few on/off
// checks. The load menu stands outside the groups because it is checked by itself.
class GameFlowTest : public GameTest {
protected:
    // The controls whose enabled state follows the game.
    std::vector<Control*> StartControls() { return {&f.s_button, &f.start}; }
    std::vector<Control*> ResetControls() { return {&f.re_button, &f.reset}; }
    std::vector<Control*> GameControls() {
        return {&f.pro_button, &f.profile_view, &f.rot_button, &f.change_view, &f.save};
    }
    std::vector<Control*> SetupControls() {
        return {&f.title0, &f.option, &f.mode_frame, &f.normal_mode, &f.clear_mode, &f.g_m};
    }
    // What stays usable while the game-over animation lets events run.
    std::vector<Control*> AlwaysUsable() {
        return {&f.ranking,    &f.explain,    &f.version,      &f.snd_MIDI, &f.snd_wave,
                &f.large_size, &f.mouse_ctrl, &f.next_visible, &f.End,      &f.scroll_bar};
    }

    // Names of the controls whose enabled state is not `on`.
    static std::string NotInState(const std::vector<Control*>& controls, bool on) {
        // Returning names instead of a bool lets a failed comparison with "" print which controls
        // are wrong.
        std::string wrong;
        for (Control* c : controls) {
            if (c->enabled() != on) wrong += c->name() + " ";
        }
        return wrong;
    }

    // Start and reset are both enabled in the idle state, and so is the setup; only the controls
    // that act on a game are off.
    void ExpectIdleControls() {
        EXPECT_EQ(NotInState(StartControls(), true), "");
        EXPECT_EQ(NotInState(ResetControls(), true), "");
        EXPECT_EQ(NotInState(GameControls(), false), "");
        EXPECT_EQ(NotInState(SetupControls(), true), "");
        EXPECT_EQ(f.s_button.caption(), "スタート");
        EXPECT_EQ(f.start.caption(), "スタート");
        EXPECT_FALSE(f.lblPause.visible());
        EXPECT_FALSE(f.g_o0.visible());
        EXPECT_FALSE(f.g_o1.visible());
        EXPECT_FALSE(f.Timer1.enabled());
    }

    // Holds for a running and for a paused game alike. What tells the two apart, the caption and
    // the timers, is left to the tests.
    void ExpectGameControls() {
        EXPECT_EQ(NotInState(StartControls(), true), "");
        EXPECT_EQ(NotInState(ResetControls(), true), "");
        EXPECT_EQ(NotInState(GameControls(), true), "");
        EXPECT_EQ(NotInState(SetupControls(), false), "");
        EXPECT_TRUE(f.load.enabled());
    }

    void ExpectCaption(const std::string& caption) {
        EXPECT_EQ(f.s_button.caption(), caption);
        EXPECT_EQ(f.start.caption(), caption);
    }

    // What the game-over animation shows at each tick of Timer4.
    struct Step {
        std::int64_t time;
        int left0, left1;
        std::string grayed;          // layers 0..18 of the cell (0, 0): 'g' gray, '#' not yet
        std::string usableControls;  // those of the game controls that are enabled
    };
    std::vector<Step> steps;
    std::function<void()> atStep;  // runs at each tick, after the step is noted

    void WatchGameOverSteps() {
        // The capture copies the handler in place before the assignment replaces it, and the copy
        // is called last, so the animation goes on as it would unwatched. Installing the watcher
        // twice in one test would note each step twice.
        f.Timer4.onTick = [this, stepOff = f.Timer4.onTick] {
            Step s{hp.now(), f.g_o0.left(), f.g_o1.left(), "", ""};
            for (int z = 0; z < WellLayers; ++z) {
                s.grayed += session.wellCells[0][z][0] == CellGray ? 'g' : '#';
            }
            std::vector<Control*> game = StartControls();
            for (Control* c : ResetControls())
                game.push_back(c);
            for (Control* c : GameControls())
                game.push_back(c);
            game.push_back(&f.load);
            // Asking for the controls that are not off yields the enabled ones, so an empty string
            // means that the whole game menu is locked.
            s.usableControls = NotInState(game, false);
            steps.push_back(s);
            // The step is already in the list, so inside atStep steps.size() is the number of the
            // current step, counted from 1.
            if (atStep) atStep();
            stepOff();
        };
    }

    // A cube in the front-left cell of every layer, so each graying step shows.
    void FillFrontLeftColumn() {
        for (int z = 0; z < WellLayers; ++z)
            session.wellCells[0][z][0] = 1;
    }
};

// --- Start, pause, resume

TEST_F(GameFlowTest, AStartInTheNormalModeEnablesTheGameControlsAndLeavesTheLevelEmpty) {
    // The focus is put elsewhere first, so that finding it on the well afterwards shows that the
    // start moved it.
    f.scroll_bar.setFocus();
    f.s_button.click();

    EXPECT_TRUE(f.main.hasFocus());
    EXPECT_EQ(session.gameState, GamePlaying);
    ExpectCaption("一時停止");
    ExpectGameControls();
    EXPECT_FALSE(f.l_level.enabled());
    EXPECT_EQ(f.level_label.caption(), "");
    EXPECT_EQ(f.line_label.caption(), "0");
    EXPECT_EQ(f.score_label.caption(), "0");
    EXPECT_TRUE(f.Timer1.enabled());
    EXPECT_EQ(hp.mciCommands, (std::vector<std::string>{"play bgm"}));
    EXPECT_EQ(session.cubeZ[0], 16);  // the first block is out
    // One Timer1 interval of 1000 ms lowers the block by one layer, from 16 to 15.
    hp.advance(1000);
    EXPECT_EQ(session.cubeZ[0], 15);
}

TEST_F(GameFlowTest, AStartInTheClearModeShowsTheFirstLevel) {
    session.gameMode = ModeClear;
    // Switched off beforehand, so that the check below sees the start switch it on. A start in the
    // normal mode leaves it disabled.
    f.l_level.setEnabled(false);
    f.start.click();  // F1
    EXPECT_EQ(session.gameState, GamePlaying);
    ExpectGameControls();
    EXPECT_TRUE(f.l_level.enabled());
    EXPECT_EQ(f.level_label.caption(), "1");
}

TEST_F(GameFlowTest, PauseShowsPauseAndStopsTheClockAndTheMusicAndResumeUndoesIt) {
    f.s_button.click();
    // Drops the "play bgm" of the start, so the list compared below holds what the pause sent and
    // nothing else.
    hp.mciCommands.clear();
    f.s_button.click();

    EXPECT_EQ(session.gameState, GamePaused);
    ExpectCaption("再開");
    EXPECT_TRUE(f.lblPause.visible());
    EXPECT_FALSE(f.Timer1.enabled());
    EXPECT_FALSE(f.Timer3.enabled());
    EXPECT_EQ(hp.mciCommands, (std::vector<std::string>{"stop bgm"}));
    ExpectGameControls();
    const std::int16_t z = session.cubeZ[0];
    // Three full intervals pass, and the block must not have moved.
    hp.advance(3000);
    EXPECT_EQ(session.cubeZ[0], z);

    // A remembered key and a cross-section view are left behind during the pause, to give the
    // resume something to clear.
    session.lastRotateKey = VK_LEFT;
    f.pro_button.click();  // the cross-section display hides the layers above the block
    // Without this the later check for 0 would pass even if the button had done nothing.
    ASSERT_NE(session.sectionLayer, 0);
    f.start.click();

    EXPECT_EQ(session.gameState, GamePlaying);
    ExpectCaption("一時停止");
    EXPECT_FALSE(f.lblPause.visible());
    EXPECT_TRUE(f.Timer1.enabled());
    EXPECT_TRUE(f.Timer3.enabled());
    EXPECT_EQ(hp.mciCommands.back(), "play bgm");
    EXPECT_EQ(session.lastRotateKey, 0);
    EXPECT_EQ(session.sectionLayer, 0);
    EXPECT_EQ(LayerText(18), (LayerRows{"....", "....", "....", "...."}));  // shown again
    ExpectGameControls();
    // One interval after the resume the block is exactly one layer lower, so the 3000 ms of the
    // pause are not made up for.
    hp.advance(1000);
    EXPECT_EQ(session.cubeZ[0], z - 1);
}

// --- Reset

TEST_F(GameFlowTest, ResetOfARunningGameAnsweredCancelGoesOnWithSpaceReleased) {
    f.s_button.click();
    // Space counts as held when the question appears; the cancelled reset must leave it released,
    // or the game would go on as if the key were still down.
    session.spaceState = SpaceHeld;
    hp.mciCommands.clear();
    // Set before the click, because the question is asked and answered inside it.
    hp.messageBoxAnswers = {MsgResultCancel};
    f.re_button.click();

    ASSERT_EQ(hp.messageBoxes.size(), 1u);
    EXPECT_EQ(hp.messageBoxes[0].text, ResetQuestion);
    EXPECT_EQ(hp.messageBoxes[0].style, MsgOkCancelQuestionDefCancel);
    EXPECT_EQ(hp.messageBoxes[0].title, "VULMEK");
    EXPECT_EQ(session.gameState, GamePlaying);
    EXPECT_EQ(session.spaceState, SpaceUp);
    EXPECT_TRUE(f.Timer1.enabled());
    // The music stops for the question and plays again once it is cancelled.
    EXPECT_EQ(hp.mciCommands, (std::vector<std::string>{"stop bgm", "play bgm"}));
    ExpectCaption("一時停止");
    ExpectGameControls();
    EXPECT_EQ(session.cubeZ[0], 16);
}

TEST_F(GameFlowTest, ResetOfAPausedGameAnsweredCancelLeavesItPausedAndSilent) {
    f.s_button.click();
    f.s_button.click();
    hp.mciCommands.clear();
    hp.messageBoxAnswers = {MsgResultCancel};
    f.reset.click();  // F2

    EXPECT_EQ(hp.messageBoxes.size(), 1u);
    EXPECT_EQ(session.gameState, GamePaused);
    EXPECT_FALSE(f.Timer1.enabled());
    EXPECT_FALSE(f.Timer3.enabled());
    // The stop is sent even though the pause had already silenced the music. No "play bgm" may
    // follow, since the game stays paused.
    EXPECT_EQ(hp.mciCommands, (std::vector<std::string>{"stop bgm"}));
    ExpectCaption("再開");
    EXPECT_TRUE(f.lblPause.visible());
}

TEST_F(GameFlowTest, AConfirmedResetReturnsTheIdleScreen) {
    f.s_button.click();
    // The numbers and captions are set by hand to values that no fresh game has, so each check
    // below proves that the reset cleared them.
    session.lines = 12;
    session.score = 4321;
    f.line_label.setCaption("12");
    f.score_label.setCaption("4321");
    f.level_label.setCaption("3");
    f.l_level.setEnabled(false);
    for (PictureBox& p : f.nextpic) {
        p.setWidth(20);
        p.setHeight(20);
        // The image is fitted to the new size before it is filled, which makes sure that pixel (5,
        // 5), read after the reset, lies inside it.
        p.fitImage();
        p.image.fill(0x123456);
    }
    f.s_button.click();  // paused
    hp.messageBoxAnswers = {MsgResultOk};
    f.re_button.click();

    EXPECT_EQ(hp.messageBoxes.size(), 1u);
    EXPECT_EQ(session.gameState, GameIdle);
    ExpectIdleControls();
    EXPECT_TRUE(f.l_level.enabled());
    EXPECT_EQ(f.line_label.caption(), "");
    EXPECT_EQ(f.level_label.caption(), "");
    EXPECT_EQ(f.score_label.caption(), "");
    for (PictureBox& p : f.nextpic)
        EXPECT_EQ(p.image.pixel(5, 5), ColorWhite) << p.name();
    EXPECT_EQ(hp.mciCommands.back(), "seek bgm to start");
    EXPECT_EQ(session.lines, 0);
    EXPECT_EQ(session.score, 0);
    EXPECT_EQ(session.wellCells, WellGrid{});
    EXPECT_EQ(f.Timer1.interval(), 1000);
    // Five intervals go by without a cube appearing in the well, so no clock is left running.
    hp.advance(5000);
    EXPECT_EQ(session.wellCells, WellGrid{});
}

TEST_F(GameFlowTest, ResetWhileIdleAsksNothing) {
    f.re_button.click();
    EXPECT_TRUE(hp.messageBoxes.empty());
    ExpectIdleControls();
}

// --- Game over

TEST_F(GameFlowTest, ABlockLandingAboveTheRimGraysTheStackFromTheTopWhileTheBannersSlideIn) {
    // With a single block type enabled the random choice has one outcome, which fixes the landing
    // cell checked at the end. The selection precedes ClearGameSession and the start, so that it
    // holds from the first block on.
    session.blockEnabled.fill(0);
    session.blockEnabled[8] = 1;  // single cubes, spawned at column 1, row 2
    ClearGameSession();
    f.s_button.click();
    // Fills the column below the spawn cell, so the cube at layer 16 has no room to fall and lands
    // at the first tick.
    for (int z = 0; z < PlayLayers; ++z)
        session.wellCells[2][z][1] = 1;
    FillFrontLeftColumn();
    WatchGameOverSteps();
    // Neither a reset nor a double Space acts during the animation.
    atStep = [&] {
        // Acts once, in the middle of the animation. A reset that got through would ask its
        // question, and a drop by double Space would show in the score or in the cube's place; all
        // three are checked after the loop.
        if (steps.size() != 3) return;
        f.reset.click();
        f.main.keyDown(VK_SPACE);
        f.main.keyUp(VK_SPACE);
        f.main.keyDown(VK_SPACE);
    };

    hp.advance(1000);  // the landing, and the whole animation inside it

    ASSERT_EQ(steps.size(), 19u);
    for (std::size_t k = 1; k <= steps.size(); ++k) {
        const Step& s = steps[k - 1];
        SCOPED_TRACE(k);
        // The landing is at 1000 ms, so step 1 comes at 1100 and step 19 at 2900.
        EXPECT_EQ(s.time, 1000 + 100 * std::int64_t(k));  // one step per 100 ms tick
        // The string starts at layer 0, so the gray grows from its end: step 1 gives eighteen '#'
        // and one 'g', and step 19 is gray throughout.
        EXPECT_EQ(s.grayed, std::string(19 - k, '#') + std::string(k, 'g'));
        EXPECT_EQ(s.left0, StepsFrom124[k - 1]);
        EXPECT_EQ(s.left1, -StepsFrom124[k - 1]);
        EXPECT_EQ(s.usableControls, "");
    }
    EXPECT_TRUE(hp.messageBoxes.empty());
    EXPECT_EQ(session.score, 0);
    // The landed cube is gray too and keeps its place.
    EXPECT_EQ(session.wellCells[2][16][1], CellGray);
    EXPECT_EQ(session.wellMarks[2][16][1], MarkNone);
    // A cell without a cube stays empty in a grayed layer.
    EXPECT_EQ(session.wellCells[3][16][3], CellEmpty);
    // The clock stands at 1000 + 19 * 100, past the 1000 ms asked of advance, because the
    // animation runs events of its own while that call is still busy.
    EXPECT_EQ(hp.now(), 2900);
}

TEST_F(GameFlowTest, AfterTheGameOverOnlyResetAndLoadLeadOn) {
    f.s_button.click();
    FillFrontLeftColumn();
    WatchGameOverSteps();
    // A copy taken at step 1 shows that the music is rewound before the animation goes on, not
    // after it.
    std::vector<std::string> mciAtFirstStep;
    atStep = [&] {
        if (steps.size() == 1) mciAtFirstStep = hp.mciCommands;
    };
    // Called directly, without a landing; it returns when the animation is over.
    RunGameOver();

    EXPECT_EQ(mciAtFirstStep.back(), "seek bgm to start");
    EXPECT_EQ(session.gameState, GameIdle);
    EXPECT_EQ(session.gameOver, 1);
    EXPECT_FALSE(f.Timer1.enabled());
    EXPECT_FALSE(f.Timer3.enabled());
    EXPECT_FALSE(f.Timer4.enabled());
    // Start is locked but keeps the caption of the running game. The reset restores both.
    EXPECT_EQ(NotInState(StartControls(), false), "");
    ExpectCaption("一時停止");
    EXPECT_EQ(NotInState(ResetControls(), true), "");
    EXPECT_EQ(NotInState(GameControls(), false), "");
    EXPECT_EQ(NotInState(SetupControls(), false), "");
    EXPECT_TRUE(f.load.enabled());
    EXPECT_TRUE(f.g_o0.visible());
    EXPECT_TRUE(f.g_o1.visible());
    EXPECT_EQ(f.g_o0.left(), 0);
    EXPECT_EQ(f.g_o1.left(), 0);

    // The button is disabled, so the click must leave the state as it is.
    f.s_button.click();
    EXPECT_EQ(session.gameState, GameIdle);
    f.re_button.click();  // asks nothing after a game over
    EXPECT_TRUE(hp.messageBoxes.empty());
    EXPECT_EQ(session.gameOver, 0);
    ExpectIdleControls();
}

TEST_F(GameFlowTest, WhileTheBannersSlideInTheMenusBesidesTheGameStayUsable) {
    f.s_button.click();
    WatchGameOverSteps();
    std::string unusable;
    // Names are appended over all steps, so a control that is locked at a single step still fails
    // the check at the end.
    atStep = [&] { unusable += NotInState(AlwaysUsable(), true); };
    RunGameOver();
    // An animation without steps would leave the string empty as well, so the count is checked
    // too.
    EXPECT_EQ(steps.size(), 19u);
    EXPECT_EQ(unusable, "");
}

TEST_F(GameFlowTest, TheBannersStartFartherOutAtTheLargerWindowSizes) {
    WatchGameOverSteps();
    for (int size = 0; size <= 7; ++size) {
        SCOPED_TRACE(size);
        f.scroll_bar.setValue(size);
        // Each run leaves the game idle with gameOver at 1. Both are put back by hand, so the next
        // size starts from the same state without a new game.
        session.gameState = GamePlaying;
        session.gameOver = 0;
        steps.clear();
        const std::int64_t before = hp.now();

        RunGameOver();

        // Sizes 0 to 4 start the banners 124 outside the well, sizes 5 to 7 start them 244
        // outside.
        const std::vector<int>& expected = size <= 4 ? StepsFrom124 : StepsFrom244;
        ASSERT_EQ(steps.size(), expected.size());
        for (std::size_t k = 0; k < expected.size(); ++k) {
            EXPECT_EQ(steps[k].left0, expected[k]) << "step " << k + 1;
            EXPECT_EQ(steps[k].left1, -expected[k]) << "step " << k + 1;
        }
        // Nineteen steps of 100 ms are the least the animation may take.
        EXPECT_GE(hp.now() - before, 1900);
    }
}

TEST_F(GameFlowTest, TheBannersArePlacedOutsideTheWellBeforeTheyAreShown) {
    // Notes g_o0's place and visibility at each change of either.
    struct Watcher : ControlObserver {
        std::vector<std::pair<int, bool>> seen;
        void propertyChanged(Control& c, Prop what) override {
            if (what == Prop::Bounds || what == Prop::Visible)
                seen.emplace_back(c.left(), c.visible());
        }
    } watcher;
    // Hidden first, so that showing the banner is a change the observer hears of.
    f.g_o0.setVisible(false);
    f.scroll_bar.setValue(5);  // lays the window out: watch only what the game over does
    f.g_o0.observer = &watcher;
    session.gameState = GamePlaying;
    RunGameOver();
    // The watcher is a local object and the window outlives this function, so the pointer is taken
    // back.
    f.g_o0.observer = nullptr;

    ASSERT_GE(watcher.seen.size(), 3u);
    // The order is the point: the banner moves to its starting place while still hidden, is shown
    // there, and then takes the first step to -231. Shown before the move, it would flash inside
    // the well.
    EXPECT_EQ(watcher.seen[0], std::make_pair(-244, false));
    EXPECT_EQ(watcher.seen[1], std::make_pair(-244, true));
    EXPECT_EQ(watcher.seen[2], std::make_pair(-231, true));
    EXPECT_EQ(watcher.seen.back(), std::make_pair(0, true));
}

TEST_F(GameFlowTest, ClosingTheWindowDuringTheAnimationStopsItAndTouchesNothingMore) {
    f.s_button.click();
    FillFrontLeftColumn();
    WatchGameOverSteps();
    atStep = [&] {
        // Quits from within the fifth tick, while RunGameOver is still waiting.
        if (steps.size() == 5) hp.setQuitting(true);
    };
    RunGameOver();

    EXPECT_EQ(steps.size(), 5u);
    EXPECT_EQ(f.g_o0.left(), StepsFrom124[4]);
    // Step k grays layer 19 - k: the fifth reached layer 14, and layer 13 would have been next.
    EXPECT_EQ(session.wellCells[0][13][0], 1);  // the sixth step never came
    // Reset and load are given back when the animation ends normally; after a quit they must stay
    // locked.
    EXPECT_FALSE(f.re_button.enabled());
    EXPECT_FALSE(f.load.enabled());
    EXPECT_EQ(hp.now(), 500);
    // Timer4 must be off as well, or another second would add steps.
    hp.advance(1000);
    EXPECT_EQ(steps.size(), 5u);
}

TEST_F(GameFlowTest, AFinishedGameThatRanksAsksForANameAfterTheAnimation) {
    struct Case {
        const char* name;
        std::int32_t score;
        bool ranks;
    };
    // An empty row counts as score 0 and a score has to be higher to rank, so 7 gets in and 0 does
    // not.
    for (const Case& c : {Case{"beats an empty row", 7, true}, Case{"equals it", 0, false}}) {
        SCOPED_TRACE(c.name);
        f.s_button.click();
        FillFrontLeftColumn();
        session.score = c.score;
        hp.inputBoxPrompts.clear();
        hp.modalForms.clear();
        hp.inputBoxAnswers = {"たろう"};
        bool animationDone = false;
        // Runs while the ranking window is open. It has to unload the window, as nobody else would
        // close it and let RunGameOver return.
        hp.onModal = [&](Form& w) {
            // The ranking window opens only once every step of the animation has run.
            animationDone = f.g_o0.left() == 0;
            w.unload();
        };
        RunGameOver();
        EXPECT_EQ(hp.inputBoxPrompts.size(), c.ranks ? 1u : 0u);
        EXPECT_EQ(hp.modalForms, c.ranks ? std::vector<std::string>{"Form4"}
                                         : std::vector<std::string>{});
        if (c.ranks) {
            EXPECT_TRUE(animationDone);
            EXPECT_EQ(session.rankName[0][ModeNormal], "たろう");
            EXPECT_EQ(session.rankScore[0][ModeNormal], 7);
        }
        // Start stays locked after a game over, so the second case could not begin without this
        // reset.
        f.re_button.click();
    }
}
