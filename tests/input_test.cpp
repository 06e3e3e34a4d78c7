/*
 * Key and mouse events are sent to the well control on a simulated clock, and the resulting block
 * position, score, timers, sounds and music commands are checked. Space is the modifier: while it
 * is held the arrows turn the block instead of moving it, and a second press within 300 ms starts
 * the fast drop. That drop runs inside the key-down call, which returns only when it has ended, so
 * whatever should happen during it must be queued with hp.postAt beforehand. Mouse events end in
 * the same moves, turns and drop, and their tests build on the keyboard fixture. The block is held
 * twice, as a cube list and as marked cells in the well, and the fixture's reader compares the
 * two.
 */
#include <gtest/gtest.h>

#include <functional>

#include <algorithm>
#include <vector>

#include "display/layout.h"
#include "engine/blocks.h"
#include "engine/input.h"
#include "shell/sound.h"
#include "tests/game_fixture.h"

namespace {

// x is the column from left to right, y the row from front to back, and z the layer from the floor
// up. The well arrays are indexed in another order, [y][z][x].
struct Pos {
    int x, y, z;
    bool operator==(const Pos&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Pos& p) {
    return os << "(" << p.x << "," << p.y << "," << p.z << ")";
}

using CubePositions = std::vector<Pos>;  // cube 0, the pivot, first

constexpr std::int16_t StraightFour = 3;
constexpr std::int16_t SingleCube = 8;
constexpr std::int16_t TwoCubes = 9;

// The straight four lying along x in columns 0..3, pivot in column 1.
const CubePositions LyingStraightFour{{1, 2, 16}, {0, 2, 16}, {2, 2, 16}, {3, 2, 16}};
// After a left turn the offset from the pivot along x has become the offset in height: the cube at
// column 0 goes to layer 15, and those at 2 and 3 go to 17 and 18.
const CubePositions UprightStraightFour{{1, 2, 16}, {1, 2, 15}, {1, 2, 17}, {1, 2, 18}};

int Count(const std::vector<std::string>& v, const std::string& s) {
    return int(std::count(v.begin(), v.end(), s));
}

}  // namespace

class InputTest : public GameTest {
protected:
    // A game in progress, its fall clock running, with the falling block given cube by cube.
    void Playing(std::int16_t type, const CubePositions& cubes) {
        session.gameState = GamePlaying;
        f.Timer1.setEnabled(true);
        SetFallingBlock(type, cubes);
    }

    // The falling block, cube by cube, in an otherwise empty well.
    void SetFallingBlock(std::int16_t type, const CubePositions& cubes) {
        // Both arrays are emptied first, so marks left by a previous case cannot upset the count
        // in FallingBlock().
        session.wellCells = {};
        session.wellMarks = {};
        session.currentBlockType = type;
        session.lastCube = std::int16_t(cubes.size() - 1);
        for (std::size_t i = 0; i < cubes.size(); ++i) {
            const Pos p = cubes[i];
            session.cubeX[i] = std::int16_t(p.x);
            session.cubeY[i] = std::int16_t(p.y);
            session.cubeZ[i] = std::int16_t(p.z);
            // A cell holds the block type plus one, so type 0 still differs from an empty cell.
            // The straight four, type 3, is written as 4.
            session.wellCells[p.y][p.z][p.x] = std::int16_t(type + 1);
            session.wellMarks[p.y][p.z][p.x] = MarkFalling;
        }
    }

    // The falling block's cubes, also checked against the well: its cells and no others.
    CubePositions FallingBlock() const {
        CubePositions cubes;
        for (int i = 0; i <= session.lastCube; ++i) {
            const Pos p{session.cubeX[i], session.cubeY[i], session.cubeZ[i]};
            EXPECT_EQ(session.wellCells[p.y][p.z][p.x], session.currentBlockType + 1) << p;
            EXPECT_EQ(session.wellMarks[p.y][p.z][p.x], MarkFalling) << p;
            cubes.push_back(p);
        }
        // The loop above looks only at the listed cubes. Counting the marks in the entire well
        // also finds one left behind at a place the block has moved away from.
        int marked = 0;
        for (const auto& row : session.wellMarks)
            for (const auto& layer : row)
                for (std::int16_t m : layer)
                    marked += (m == MarkFalling);
        EXPECT_EQ(marked, session.lastCube + 1);
        return cubes;
    }

    // Only the value is written and no mark, so the cell counts as settled and not as part of the
    // falling block. Call it after Playing() or SetFallingBlock(), which empty the well.
    void SetCell(Pos p, std::int16_t value) { session.wellCells[p.y][p.z][p.x] = value; }

    void Press(std::int16_t key) {
        f.main.keyDown(key);
        f.main.keyUp(key);
    }

    // Turns are counted by their sound, because a single cube turning in place leaves no other
    // trace in the well.
    int Rotations() const { return Count(EffectsPlayed(), "rotation.wav"); }
};

// --- Space and the fast drop

TEST_F(InputTest, ASecondSpaceWithinThreeHundredMillisecondsRunsTheFastDropToTheLanding) {
    // With one type enabled, both the first block and the one after the landing are certain to be
    // straight fours.
    session.blockEnabled.fill(0);
    session.blockEnabled[StraightFour] = 1;
    ClearGameSession();  // as at start-up: the first block is drawn
    f.s_button.click();
    ASSERT_EQ(FallingBlock(), LyingStraightFour);
    const std::int64_t start = hp.now();

    f.main.keyDown(VK_SPACE);
    EXPECT_EQ(session.spaceState, SpaceHeld);
    EXPECT_TRUE(f.Timer2.enabled());
    // 250 ms is still inside the 300 ms window that Timer2 keeps open.
    hp.advance(250);
    f.main.keyUp(VK_SPACE);
    EXPECT_EQ(session.spaceState, SpaceUp);
    f.main.keyDown(VK_SPACE);  // runs until the block has landed on the floor

    // The back row, y = 3, comes first in this text, so a block lying at y = 2 shows in the second
    // string.
    EXPECT_EQ(LayerText(0), (LayerRows{"....", "####", "....", "...."}));
    EXPECT_EQ(session.score, 16);  // one point per layer fallen
    EXPECT_EQ(f.score_label.caption(), "16");
    EXPECT_EQ(hp.now(), start + 250 + 17);  // 16 falls and the landing, one pump after each
    EXPECT_FALSE(f.Timer2.enabled());
    EXPECT_TRUE(f.Timer1.enabled());
    EXPECT_TRUE(f.Timer3.enabled());
    // Space still counts as held: the next block turns.
    EXPECT_EQ(session.spaceState, SpaceHeld);
    ASSERT_EQ(FallingBlock(), LyingStraightFour);
    f.main.keyDown(VK_LEFT);
    EXPECT_EQ(FallingBlock(), UprightStraightFour);
    EXPECT_EQ(Rotations(), 1);
}

TEST_F(InputTest, ASecondSpaceAfterThreeHundredMillisecondsOnlyHoldsSpaceAgain) {
    Playing(StraightFour, LyingStraightFour);
    f.main.keyDown(VK_SPACE);
    // At exactly 300 ms the window has already closed, so the next press counts as a first one.
    hp.advance(300);
    EXPECT_FALSE(f.Timer2.enabled());
    f.main.keyUp(VK_SPACE);
    f.main.keyDown(VK_SPACE);

    EXPECT_EQ(session.spaceState, SpaceHeld);
    EXPECT_TRUE(f.Timer2.enabled());  // a new window
    EXPECT_EQ(hp.nextTick(f.Timer2), hp.now() + 300);
    EXPECT_EQ(FallingBlock(), LyingStraightFour);
    EXPECT_EQ(session.score, 0);
}

TEST_F(InputTest, TheInputMethodKeyActsAsSpace) {
    Playing(SingleCube, {{1, 1, 10}});
    f.main.keyDown(VK_PROCESSKEY);
    // A key-down without a key-up in between is no second press, even though the window is open.
    f.main.keyDown(VK_PROCESSKEY);  // auto-repeat: nothing
    hp.advance(100);
    f.main.keyUp(VK_PROCESSKEY);
    // The two codes are interchangeable: one opens the window and the other starts the drop. The
    // cube falls from layer 10 to the floor for 10 points.
    f.main.keyDown(VK_SPACE);
    EXPECT_EQ(LayerText(0), (LayerRows{"....", "....", ".#..", "...."}));
    EXPECT_EQ(session.score, 10);
}

TEST_F(InputTest, ReleasingSpaceEndsTheFastDropAndRestartsTheFallClock) {
    Playing(SingleCube, {{1, 1, 16}});
    f.main.keyDown(VK_SPACE);
    hp.advance(100);
    f.main.keyUp(VK_SPACE);
    // Each pump of the drop takes 1 ms of the simulated clock, so five layers have been fallen, 16
    // to 11, when the release arrives.
    hp.postAt(hp.now() + 5, [&] { f.main.keyUp(VK_SPACE); });  // during the fifth pump
    f.main.keyDown(VK_SPACE);

    EXPECT_EQ(FallingBlock(), (CubePositions{{1, 1, 11}}));
    EXPECT_EQ(session.score, 5);
    EXPECT_EQ(session.spaceState, SpaceUp);
    EXPECT_TRUE(f.Timer1.enabled());
    // The fall clock starts over with a full second, counted from the end of the drop.
    EXPECT_EQ(hp.nextTick(f.Timer1), hp.now() + 1000);
    EXPECT_TRUE(f.Timer3.enabled());
    hp.advance(1000);  // back to the normal pace
    EXPECT_EQ(FallingBlock(), (CubePositions{{1, 1, 10}}));
    // A layer fallen at the normal pace earns nothing; only the fast drop scores.
    EXPECT_EQ(session.score, 5);
}

TEST_F(InputTest, APauseDuringTheFastDropEndsItAndSpaceCountsAsHeldAfterTheResume) {
    Playing(SingleCube, {{1, 1, 16}});
    f.main.keyDown(VK_SPACE);
    hp.advance(100);
    f.main.keyUp(VK_SPACE);
    hp.postAt(hp.now() + 3, [&] { f.start.click(); });  // F1
    f.main.keyDown(VK_SPACE);

    EXPECT_EQ(session.gameState, GamePaused);
    EXPECT_EQ(FallingBlock(), (CubePositions{{1, 1, 13}}));
    EXPECT_FALSE(f.Timer1.enabled());
    EXPECT_FALSE(f.Timer3.enabled());
    hp.advance(5000);
    EXPECT_EQ(FallingBlock(), (CubePositions{{1, 1, 13}}));

    f.start.click();
    // No key-up was sent after the second press, and the pause did not clear the state.
    EXPECT_EQ(session.spaceState, SpaceHeld);
    EXPECT_TRUE(f.Timer1.enabled());
    f.main.keyDown(VK_LEFT);  // turns the single cube in place
    EXPECT_EQ(Rotations(), 1);
}

TEST_F(InputTest, CommandsChosenDuringTheFastDropEndItWithTheFallClockOff) {
    struct Case {
        const char* name;
        std::function<void(Form1&)> command;
        std::int16_t stateAfter;
    };
    const Case cases[] = {
        {"view rotation (F4)", [](Form1& g) { g.change_view.click(); }, GamePaused},
        {"cross-section (F3)", [](Form1& g) { g.profile_view.click(); }, GamePaused},
        {"reset answered OK (F2)", [](Form1& g) { g.reset.click(); }, GameIdle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Playing() sets the state directly without going through the start button, so the
        // commands are enabled here by hand.
        f.change_view.setEnabled(true);
        f.profile_view.setEnabled(true);
        Playing(SingleCube, {{1, 1, 16}});
        f.main.keyDown(VK_SPACE);
        hp.advance(100);
        f.main.keyUp(VK_SPACE);
        hp.postAt(hp.now() + 3, [&] { c.command(f); });
        f.main.keyDown(VK_SPACE);  // returns once the loop has ended

        EXPECT_EQ(session.gameState, c.stateAfter);
        EXPECT_FALSE(f.Timer1.enabled());
        // The layer is read after the loop has ended, not predicted, since the commands may leave
        // the block in different places. What counts is that it no longer changes.
        const std::int16_t z = session.cubeZ[0];
        hp.advance(3000);
        EXPECT_EQ(session.cubeZ[0], z);  // nothing falls any more
        // The next case must begin with Space up and no open window, or its first press would not
        // be a first press.
        f.main.keyUp(VK_SPACE);
        hp.advance(1000);
    }
}

TEST_F(InputTest, WithTheMusicOffTheFastDropLeavesTheKeepAliveOff) {
    session.soundOff = BgmOff;
    Playing(SingleCube, {{1, 1, 3}});
    f.main.keyDown(VK_SPACE);
    // No time passes between the presses, so the second is well inside the window.
    f.main.keyUp(VK_SPACE);
    f.main.keyDown(VK_SPACE);
    EXPECT_EQ(session.spaceState, SpaceHeld);
    EXPECT_TRUE(f.Timer1.enabled());
    EXPECT_FALSE(f.Timer3.enabled());
    EXPECT_TRUE(hp.mciCommands.empty());
}

TEST_F(InputTest, ClosingTheWindowDuringTheFastDropStopsItAtOnce) {
    Playing(SingleCube, {{1, 1, 16}});
    f.Timer3.setEnabled(true);  // the music plays
    f.main.keyDown(VK_SPACE);
    f.main.keyUp(VK_SPACE);
    // Quitting differs from a release or a landing: after three pumps and three layers the loop
    // ends, and neither the fall clock nor the music timer is turned on again.
    hp.postAt(hp.now() + 3, [&] { hp.setQuitting(true); });
    f.main.keyDown(VK_SPACE);

    EXPECT_EQ(FallingBlock(), (CubePositions{{1, 1, 13}}));
    EXPECT_EQ(session.score, 3);
    EXPECT_EQ(hp.doEventsCalls, 3);
    EXPECT_FALSE(f.Timer1.enabled());
    EXPECT_FALSE(f.Timer3.enabled());
}

TEST_F(InputTest, AGameOverInsideTheFastDropEndsItWithTheFallClockOff) {
    Playing(SingleCube, {{1, 2, 16}});
    // The column below the cube is filled, so it cannot fall from layer 16 and the game ends at
    // the first step of the drop.
    for (int z = 0; z < PlayLayers; ++z)
        session.wellCells[2][z][1] = 1;
    f.main.keyDown(VK_SPACE);
    f.main.keyUp(VK_SPACE);
    f.main.keyDown(VK_SPACE);  // lands at once, and the game-over animation runs inside

    EXPECT_EQ(session.gameOver, 1);
    EXPECT_EQ(session.wellCells[2][16][1], CellGray);
    // The key-down call returns only after the complete animation, which takes at least 1900 ms on
    // the simulated clock.
    EXPECT_GE(hp.now(), 1900);
    EXPECT_FALSE(f.Timer1.enabled());
    EXPECT_FALSE(f.Timer3.enabled());
    EXPECT_TRUE(f.re_button.enabled());
}

TEST_F(InputTest, ClosingTheWindowDuringAGameOverInsideTheFastDropStopsBoth) {
    Playing(SingleCube, {{1, 2, 16}});
    for (int z = 0; z < PlayLayers; ++z)
        session.wellCells[2][z][1] = 1;
    f.main.keyDown(VK_SPACE);
    f.main.keyUp(VK_SPACE);
    hp.postAt(hp.now() + 250, [&] { hp.setQuitting(true); });  // during the third step
    f.main.keyDown(VK_SPACE);

    // The clock stands at the moment of quitting, so the wait was cut short and the rest of the
    // animation was dropped. The button that a finished game over enables stays disabled.
    EXPECT_EQ(hp.now(), 250);
    EXPECT_EQ(hp.doEventsCalls, 3);  // the animation's three waits, and no pump after them
    EXPECT_EQ(session.wellCells[0][15][0], CellEmpty);
    EXPECT_EQ(session.wellCells[2][15][1], 1);  // the fourth step never came
    EXPECT_FALSE(f.Timer1.enabled());
    EXPECT_FALSE(f.re_button.enabled());
}

// --- Holding arrows

TEST_F(InputTest, WithSpaceHeldAHeldArrowTurnsOnceAndASecondPressOrAnotherArrowTurnsAgain) {
    Playing(StraightFour, LyingStraightFour);
    f.main.keyDown(VK_SPACE);
    f.main.keyDown(VK_SPACE);  // auto-repeat

    f.main.keyDown(VK_LEFT);
    EXPECT_EQ(FallingBlock(), UprightStraightFour);
    // The arrow that turned the block is remembered, and the same key is ignored until its key-up
    // sets this back to 0. Otherwise auto-repeat would keep the block spinning.
    EXPECT_EQ(session.lastRotateKey, VK_LEFT);
    f.main.keyDown(VK_LEFT);  // auto-repeat
    f.main.keyDown(VK_LEFT);
    EXPECT_EQ(FallingBlock(), UprightStraightFour);
    EXPECT_EQ(Rotations(), 1);

    f.main.keyUp(VK_LEFT);
    EXPECT_EQ(session.lastRotateKey, 0);
    f.main.keyDown(VK_LEFT);  // a second press turns it on, lying with a push to the right
    // About the pivot in column 1 the cubes would land in columns 1, 2, 0 and -1. One is outside,
    // so the whole block is pushed one column right, to 2, 3, 1 and 0.
    EXPECT_EQ(FallingBlock(), (CubePositions{{2, 2, 16}, {3, 2, 16}, {1, 2, 16}, {0, 2, 16}}));
    EXPECT_EQ(Rotations(), 2);

    f.main.keyDown(VK_RIGHT);  // another arrow while the left one is still held
    EXPECT_EQ(FallingBlock(), (CubePositions{{2, 2, 16}, {2, 2, 15}, {2, 2, 17}, {2, 2, 18}}));
    EXPECT_EQ(session.lastRotateKey, VK_RIGHT);
    EXPECT_EQ(Rotations(), 3);

    f.main.keyUp(VK_SPACE);
    // Releasing Space forgets the arrow as well, although the right one has not been released.
    EXPECT_EQ(session.lastRotateKey, 0);
    EXPECT_EQ(session.spaceState, SpaceUp);
}

TEST_F(InputTest, WithSpaceUpAnAutoRepeatedArrowMovesOncePerKeyDown) {
    Playing(SingleCube, {{0, 1, 10}});
    for (int i = 0; i < 5; ++i)
        f.main.keyDown(VK_RIGHT);
    // The first three key-downs move the cube from column 0 to 3, and the wall refuses the other
    // two. Moves do not record the key, which is why auto-repeat works for them.
    EXPECT_EQ(FallingBlock(), (CubePositions{{3, 1, 10}}));
    EXPECT_EQ(session.lastRotateKey, 0);
    EXPECT_TRUE(hp.wavesPlayed.empty());
    // Each move asks the music to go on; the refused ones do not.
    EXPECT_EQ(Count(hp.mciCommands, "status bgm mode"), 3);
}

TEST_F(InputTest, KeysActOnlyWhileAGameIsPlayingAndOnlyTheSixCodes) {
    const CubePositions at{{1, 1, 10}};
    Playing(SingleCube, at);
    // 33 and 41 come directly after the codes of Space (32) and the down arrow (40), so they catch
    // a range check that is one too wide.
    for (std::int16_t other : {13, 65, 33, 41, 0})
        f.main.keyDown(other);
    EXPECT_EQ(session.spaceState, SpaceUp);
    EXPECT_FALSE(f.Timer2.enabled());

    session.gameState = GamePaused;
    Press(VK_LEFT);
    EXPECT_EQ(FallingBlock(), at);
    f.main.keyDown(VK_SPACE);  // Space is noted, so the arrows turn after the resume
    EXPECT_EQ(session.spaceState, SpaceHeld);
    // During a pause Space is noted, but it opens no window for a fast drop.
    EXPECT_FALSE(f.Timer2.enabled());

    session.gameState = GameIdle;
    f.main.keyUp(VK_SPACE);  // key-up acts in every state
    EXPECT_EQ(session.spaceState, SpaceUp);
    f.main.keyDown(VK_SPACE);
    Press(VK_LEFT);
    EXPECT_EQ(session.spaceState, SpaceUp);

    session.gameState = GamePlaying;
    // The state still says playing here, so the game-over flag alone has to block the keys.
    session.gameOver = 1;
    Press(VK_LEFT);
    f.main.keyDown(VK_SPACE);
    EXPECT_EQ(session.spaceState, SpaceUp);
    EXPECT_EQ(FallingBlock(), at);
    EXPECT_TRUE(hp.mciCommands.empty());
}

// --- Moves

TEST_F(InputTest, MovesStopAtWallsAndTakenCellsButNotAtTheBlocksOwnCells) {
    // The settled cells are chosen to separate the rules: a cell at the target in the same layer
    // refuses the move, while one a layer above or below it does not. A single blocked cube holds
    // back the whole block.
    struct Case {
        const char* name;
        std::int16_t type;
        CubePositions before;
        std::vector<std::pair<Pos, std::int16_t>> settled;  // cell, value
        std::int16_t key;
        CubePositions after;  // the same as before when refused
    };
    // clang-format off
    const Case cases[] = {
        {"left wall", SingleCube, {{0, 1, 5}}, {}, VK_LEFT, {{0, 1, 5}}},
        {"right wall", SingleCube, {{3, 1, 5}}, {}, VK_RIGHT, {{3, 1, 5}}},
        {"back wall", SingleCube, {{1, 3, 5}}, {}, VK_UP, {{1, 3, 5}}},
        {"front wall", SingleCube, {{1, 0, 5}}, {}, VK_DOWN, {{1, 0, 5}}},
        {"gray cell", SingleCube, {{1, 1, 5}}, {{{0, 1, 5}, CellGray}}, VK_LEFT, {{1, 1, 5}}},
        {"settled cube", SingleCube, {{1, 1, 5}}, {{{1, 2, 5}, 4}}, VK_UP, {{1, 1, 5}}},
        {"a wall for one cube only", TwoCubes, {{1, 2, 5}, {0, 2, 5}}, {}, VK_LEFT,
         {{1, 2, 5}, {0, 2, 5}}},
        {"into its own cell", TwoCubes, {{2, 2, 5}, {1, 2, 5}}, {}, VK_LEFT,
         {{1, 2, 5}, {0, 2, 5}}},
        {"front", TwoCubes, {{2, 2, 5}, {1, 2, 5}}, {{{1, 2, 4}, 1}}, VK_DOWN,
         {{2, 1, 5}, {1, 1, 5}}},
        {"back", SingleCube, {{1, 1, 5}}, {{{1, 2, 6}, 1}}, VK_UP, {{1, 2, 5}}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hp.mciCommands.clear();
        // This empties the well, so the settled cells can only be added afterwards.
        Playing(c.type, c.before);
        for (const auto& [p, value] : c.settled)
            SetCell(p, value);

        f.main.keyDown(c.key);

        EXPECT_EQ(FallingBlock(), c.after);
        for (const auto& [p, value] : c.settled) {
            EXPECT_EQ(session.wellCells[p.y][p.z][p.x], value) << p;
        }
        // A refused move is silent: not even the music is asked to go on.
        EXPECT_EQ(hp.mciCommands.size(), c.after == c.before ? 0u : 1u);
        EXPECT_TRUE(hp.wavesPlayed.empty());
    }
}

// --- Turns

TEST_F(InputTest, TurnsAboutThePivotWithTheirWallPushAndRefusals) {
    // A turn that leaves the well sideways is pushed back in as far as needed. Upright in column
    // 0, the straight four would cover columns 0, 1, -1 and -2, and a push of two gives 2, 3, 1
    // and 0. Nothing pushes it up from below the floor, and a taken cell at the final place
    // refuses the turn.
    struct Case {
        const char* name;
        std::int16_t type;
        CubePositions before;
        std::vector<std::pair<Pos, std::int16_t>> settled;
        std::vector<std::int16_t> keys;
        CubePositions after;  // the same as before when refused
        int rotations;
    };
    // clang-format off
    const Case cases[] = {
        {"straight four stands up", StraightFour, LyingStraightFour, {}, {VK_LEFT},
         UprightStraightFour, 1},
        {"and lies down again", StraightFour, LyingStraightFour, {}, {VK_LEFT, VK_RIGHT},
         LyingStraightFour, 2},
        {"upright in column 0, pushed right", StraightFour,
         {{0, 2, 10}, {0, 2, 9}, {0, 2, 11}, {0, 2, 12}}, {}, {VK_LEFT},
         {{2, 2, 10}, {3, 2, 10}, {1, 2, 10}, {0, 2, 10}}, 1},
        {"upright in column 3, pushed left", StraightFour,
         {{3, 2, 10}, {3, 2, 9}, {3, 2, 11}, {3, 2, 12}}, {}, {VK_RIGHT},
         {{1, 2, 10}, {0, 2, 10}, {2, 2, 10}, {3, 2, 10}}, 1},
        {"lying along y, turned with 40", StraightFour,
         {{2, 1, 5}, {2, 0, 5}, {2, 2, 5}, {2, 3, 5}}, {}, {VK_DOWN},
         {{2, 1, 5}, {2, 1, 4}, {2, 1, 6}, {2, 1, 7}}, 1},
        {"upright in the back row, turned with 38 and pushed to the front", StraightFour,
         {{1, 3, 8}, {1, 3, 7}, {1, 3, 9}, {1, 3, 10}}, {}, {VK_UP},
         {{1, 1, 8}, {1, 0, 8}, {1, 2, 8}, {1, 3, 8}}, 1},
        {"into layer -1", StraightFour, {{1, 2, 0}, {0, 2, 0}, {2, 2, 0}, {3, 2, 0}}, {},
         {VK_LEFT}, {{1, 2, 0}, {0, 2, 0}, {2, 2, 0}, {3, 2, 0}}, 0},
        {"onto a taken cell", StraightFour, {{1, 2, 5}, {0, 2, 5}, {2, 2, 5}, {3, 2, 5}},
         {{{1, 2, 6}, 2}}, {VK_LEFT}, {{1, 2, 5}, {0, 2, 5}, {2, 2, 5}, {3, 2, 5}}, 0},
        {"onto a gray cell at the pushed place", StraightFour,
         {{0, 2, 10}, {0, 2, 9}, {0, 2, 11}, {0, 2, 12}}, {{{3, 2, 10}, CellGray}}, {VK_LEFT},
         {{0, 2, 10}, {0, 2, 9}, {0, 2, 11}, {0, 2, 12}}, 0},
        {"single cube turns in place", SingleCube, {{1, 1, 5}}, {}, {VK_LEFT}, {{1, 1, 5}}, 1},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hp.wavesPlayed.clear();
        hp.mciCommands.clear();
        // The case before may have ended with the same arrow, which would then be ignored as a
        // repeat.
        session.lastRotateKey = 0;
        Playing(c.type, c.before);
        for (const auto& [p, value] : c.settled)
            SetCell(p, value);
        session.spaceState = SpaceHeld;

        // No key-up is sent between the keys, so a case with two turns has to use two different
        // arrows.
        for (std::int16_t key : c.keys)
            f.main.keyDown(key);

        EXPECT_EQ(FallingBlock(), c.after);
        EXPECT_EQ(Rotations(), c.rotations);
        // A refused turn does not record its key, so pressing or repeating the same arrow may try
        // again.
        EXPECT_EQ(session.lastRotateKey, c.rotations > 0 ? c.keys.back() : 0);
        if (c.rotations == 0) {
            EXPECT_TRUE(hp.mciCommands.empty());
        }
        for (const auto& [p, value] : c.settled) {
            EXPECT_EQ(session.wellCells[p.y][p.z][p.x], value) << p;
        }
    }
}

// --- The mouse

class MouseTest : public InputTest {
protected:
    MouseTest() {
        SetBounds(f.main, 124, 393, 8, 8);  // the well picture at window size 0
        // Middle has its value by now, although it is declared further down: members are
        // initialised before the constructor's body runs.
        Playing(SingleCube, Middle);
    }
    void At(float x, float y) {
        // The x coordinate is kept with its fraction, while y is stored as a whole number.
        session.lastMouseX = x;
        session.lastMouseY = std::int16_t(y);
    }
    // The single cube in the middle, the last point recorded at `from`, one move without a
    // button to (x, y): where the cube ends up.
    struct MoveCase {
        float x, y;
        CubePositions after;
    };
    CubePositions AfterMove(float fromX, float fromY, const MoveCase& c) {
        // Every case gets a fresh block, so its expected position does not depend on the moves
        // before it.
        SetFallingBlock(SingleCube, Middle);
        At(fromX, fromY);
        f.main.mouseMove(0, c.x, c.y);
        return FallingBlock();
    }
    const CubePositions Middle{{1, 1, 10}};
};

TEST_F(MouseTest, WithMouseControlOffNoMouseEventActs) {
    session.mouseOff = 1;
    f.main.keyDown(VK_SPACE);
    // From the recorded point (0, 0) this is far more than 15 pixels, so it would act if the mouse
    // were on.
    f.main.mouseMove(0, 100, 200);  // would release Space and move right
    f.main.mouseDown(MouseLeft, 60, 60);
    f.main.mouseUp(MouseLeft, 60, 60);
    f.main.dblClick();
    EXPECT_EQ(session.spaceState, SpaceHeld);
    EXPECT_EQ(session.mouseHeld, 0);
    EXPECT_EQ(session.lastMouseX, 0);
    EXPECT_EQ(FallingBlock(), Middle);
}

TEST_F(MouseTest, AMoveOfMoreThanFifteenPixelsSendsOneKeyInTheOrderLeftRightBackFront) {
    // clang-format off
    const MoveCase cases[] = {
        {44.5f, 60, {{0, 1, 10}}},   // left
        {75.5f, 60, {{2, 1, 10}}},   // right
        {60, 44, {{1, 2, 10}}},      // back
        {60, 76, {{1, 0, 10}}},      // front
        {40, 40, {{0, 1, 10}}},      // left before back
        {80, 80, {{2, 1, 10}}},      // right before front
        {45, 75, Middle},            // 15 pixels are not enough
    };
    // clang-format on
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << ", " << c.y);
        EXPECT_EQ(AfterMove(60, 60, c), c.after);
        // The point is updated only when a key is sent. After a smaller move it stays at (60, 60),
        // so slow movements add up until they pass 15 pixels.
        const bool sent = c.after != Middle;
        EXPECT_EQ(session.lastMouseX, sent ? c.x : 60);
        EXPECT_EQ(session.lastMouseY, sent ? c.y : 60);
    }
}

TEST_F(MouseTest, ThePointIsRecordedWhenTheKeyHasNoEffectAndTheFirstMoveComparesWithTheOrigin) {
    session.gameState = GameIdle;
    f.main.mouseMove(0, 40, 12.5f);
    EXPECT_EQ(session.lastMouseX, 40);
    EXPECT_EQ(session.lastMouseY, 12);  // halves to even
    // x has not changed, so it is the 21.5 pixels from the stored 12 that send a key and record
    // the new point.
    f.main.mouseMove(0, 40, 33.5f);
    EXPECT_EQ(session.lastMouseY, 34);
    EXPECT_EQ(FallingBlock(), Middle);
}

// A quarter of 124 is 31, and it is used for the height too. The left zone is x below 31, the
// right one x from 93 on, the back one y below 31, and the front one y above 393 - 31 = 362.
TEST_F(MouseTest, TheEdgeZonesAreAQuarterOfThePicturesWidth) {
    // clang-format off
    const MoveCase cases[] = {
        {30.9f, 200, {{0, 1, 10}}}, {31, 200, Middle},           {92.9f, 200, Middle},
        {93, 200, {{2, 1, 10}}},    {123, 200, {{2, 1, 10}}},    {60, 30.9f, {{1, 2, 10}}},
        {60, 31, Middle},           {60, 362, Middle},           {60, 362.1f, {{1, 0, 10}}},
        {10, 10, {{0, 2, 10}}},     {110, 380, {{2, 0, 10}}},    // corners send two keys
    };
    // clang-format on
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << ", " << c.y);
        EXPECT_EQ(AfterMove(c.x, c.y, c), c.after);  // from the same point: no 15-pixel move
    }
    // Every event inside a zone moves once more.
    SetFallingBlock(SingleCube, {{3, 1, 10}});
    At(10, 200);
    f.main.mouseMove(0, 11, 200);
    f.main.mouseMove(0, 12, 200);
    EXPECT_EQ(FallingBlock(), (CubePositions{{1, 1, 10}}));
    // The pointer moved one pixel at a time, yet the point was recorded, since the zone sent a key
    // on each event.
    EXPECT_EQ(session.lastMouseX, 12);
}

TEST_F(MouseTest, EdgeZonesDoNotActWhileTheButtonIsHeld) {
    f.main.mouseDown(MouseLeft, 60, 200);
    EXPECT_EQ(session.spaceState, SpaceHeld);
    EXPECT_EQ(session.mouseHeld, 1);
    // The recorded point equals the next position, so only the left edge zone could act here, and
    // the held button prevents it.
    At(10, 200);
    f.main.mouseMove(MouseLeft, 10, 200);
    EXPECT_EQ(FallingBlock(), Middle);
    EXPECT_EQ(Rotations(), 0);
}

TEST_F(MouseTest, DraggingWithTheButtonHeldTurnsAndMayRepeatTheSameTurn) {
    SetFallingBlock(StraightFour, {{1, 2, 10}, {0, 2, 10}, {2, 2, 10}, {3, 2, 10}});
    f.main.mouseDown(MouseLeft, 60, 200);
    At(60, 200);
    // Two steps of 20 pixels each send the left arrow. Unlike an auto-repeated key, the second one
    // turns again, so the block stands up and then lies down with a push. x = 20 is within the
    // edge zone but adds no move.
    f.main.mouseMove(MouseLeft, 40, 200);
    f.main.mouseMove(MouseLeft, 20, 200);
    EXPECT_EQ(Rotations(), 2);
    EXPECT_EQ(FallingBlock(), (CubePositions{{2, 2, 10}, {3, 2, 10}, {1, 2, 10}, {0, 2, 10}}));
    f.main.mouseUp(MouseLeft, 20, 200);
    EXPECT_EQ(session.mouseHeld, 0);
    EXPECT_EQ(session.spaceState, SpaceUp);
    EXPECT_EQ(session.lastRotateKey, 0);
}

TEST_F(MouseTest, AMoveWithoutTheButtonReleasesASpaceHeldOnTheKeyboard) {
    f.main.keyDown(VK_SPACE);
    At(60, 200);
    // One pixel is too little for a key and x = 61 is in no edge zone, so the release of Space is
    // the only effect.
    f.main.mouseMove(0, 61, 200);
    EXPECT_EQ(session.spaceState, SpaceUp);
    f.main.keyDown(VK_LEFT);  // moves instead of turning
    EXPECT_EQ(FallingBlock(), (CubePositions{{0, 1, 10}}));
    EXPECT_EQ(Rotations(), 0);
}

TEST_F(MouseTest, RightAndMiddleButtonsDoNotHoldSpace) {
    f.main.mouseDown(MouseRight, 60, 200);
    f.main.mouseDown(MouseMiddle, 60, 200);
    EXPECT_EQ(session.spaceState, SpaceUp);
    EXPECT_EQ(session.mouseHeld, 0);
    f.main.keyDown(VK_SPACE);
    // Letting go of another button must not release a Space that is held on the keyboard.
    f.main.mouseUp(MouseRight, 60, 200);
    EXPECT_EQ(session.spaceState, SpaceHeld);
}

TEST_F(MouseTest, ADoubleClickWithTheButtonKeptDownRunsTheFastDropUntilTheRelease) {
    SetFallingBlock(SingleCube, {{1, 1, 16}});
    f.main.mouseDown(MouseLeft, 60, 200);
    f.main.mouseUp(MouseLeft, 60, 200);
    // The release arrives in the sixth pump, after the cube has gone from layer 16 to 10. It has
    // to be queued first, because dblClick does not return before the drop has ended.
    hp.postAt(hp.now() + 6, [&] { f.main.mouseUp(MouseLeft, 60, 200); });
    f.main.dblClick();

    EXPECT_EQ(FallingBlock(), (CubePositions{{1, 1, 10}}));
    EXPECT_EQ(session.score, 6);
    EXPECT_EQ(session.mouseHeld, 0);
    EXPECT_EQ(session.spaceState, SpaceUp);
    EXPECT_TRUE(f.Timer1.enabled());
}
