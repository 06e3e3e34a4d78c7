/*
 * Checks the reset of the game session, the draw of the next block type and the random generator.
 * The tests set up the shared session, call the engine and read the result back from the session.
 * The statistical test uses a tolerance wide enough that chance alone practically never fails it.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/game_session.h"
#include "tests/game_fixture.h"

class SessionTest : public GameTest {};

TEST_F(SessionTest, ClearEmptiesTheWellAndResetsCountersButKeepsOptionsAndGrayLeft) {
    // The values set here differ from what a reset gives, so a field that is skipped shows up
    // below, and so does one that is cleared by mistake.
    session.wellCells[1][3][2] = 5;
    session.wellMarks[2][17][0] = 3;
    session.gameState = GamePlaying;
    session.spaceState = SpaceFastDrop;
    session.lastRotateKey = 37;
    session.lines = 12;
    session.speedLines = 7;
    session.level = 4;
    session.score = 123456;
    session.saveCount = 2;
    session.sectionLayer = 5;
    session.gameOver = 1;
    session.grayLeft = 9;
    session.currentBlockType = 7;
    session.blockDesign = 1;
    session.screenSize = 3;
    session.soundOff = 2;
    session.gameMode = ModeClear;
    session.rankScore[0][1] = 999;
    // A short interval and a running clock show two things: the reset restores the interval to
    // 1000, and it does not stop the clock.
    f.Timer1.setInterval(40);
    f.Timer1.setEnabled(true);

    ClearGameSession();

    EXPECT_EQ(session.wellCells, WellGrid{});
    EXPECT_EQ(session.wellMarks, WellGrid{});
    EXPECT_EQ(session.gameState, GameIdle);
    EXPECT_EQ(session.spaceState, SpaceUp);
    EXPECT_EQ(session.lastRotateKey, 0);
    EXPECT_EQ(session.lines, 0);
    EXPECT_EQ(session.speedLines, 0);
    EXPECT_EQ(session.level, 0);
    EXPECT_EQ(session.score, 0);
    EXPECT_EQ(session.saveCount, 0);
    EXPECT_EQ(session.sectionLayer, 0);
    EXPECT_EQ(session.gameOver, 0);
    // Kept through a reset:
    EXPECT_EQ(session.grayLeft, 9);
    EXPECT_EQ(session.currentBlockType, 7);
    EXPECT_EQ(session.blockDesign, 1);
    EXPECT_EQ(session.screenSize, 3);
    EXPECT_EQ(session.soundOff, 2);
    EXPECT_EQ(session.gameMode, ModeClear);
    EXPECT_EQ(session.rankScore[0][1], 999);
    // The fall clock keeps its running state, with a full interval.
    EXPECT_TRUE(f.Timer1.enabled());
    EXPECT_EQ(f.Timer1.interval(), 1000);
}

TEST_F(SessionTest, ASingleEnabledTypeIsAlwaysDrawn) {
    for (int only = 0; only < BlockTypeCount; ++only) {
        session.blockEnabled.fill(0);
        session.blockEnabled[only] = 1;
        // One draw could hit the right type by luck; fifty in a row leave practically no room for
        // that.
        for (int i = 0; i < 50; ++i) {
            PickNextBlockType();
            ASSERT_EQ(session.nextBlockType, only);
        }
    }
}

TEST_F(SessionTest, NextTypeIsUniformOverTheEnabledTypes) {
    session.blockEnabled = {1, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 1};
    std::map<int, int> counts;
    // Four enabled types give 10000 draws each on average, with a standard deviation of about 87.
    // The allowed 1000 either way is more than eleven times that.
    const int draws = 40000;
    for (int i = 0; i < draws; ++i) {
        PickNextBlockType();
        ++counts[session.nextBlockType];
    }
    // Exactly four different types came up, so none of the enabled ones is left out.
    ASSERT_EQ(counts.size(), 4u);
    for (auto [type, n] : counts) {
        EXPECT_EQ(session.blockEnabled[type], 1) << type;
        EXPECT_NEAR(n, draws / 4, draws / 40) << "type " << type;  // within 10 %
    }
}

TEST_F(SessionTest, TheGeneratorGivesDifferentSequencesForDifferentSeeds) {
    SeedRandom(1);
    const double a = Rnd();
    SeedRandom(2);
    const double b = Rnd();
    // Seeding with 1 again must give the very same first number, hence the exact comparison of
    // doubles.
    SeedRandom(1);
    EXPECT_EQ(Rnd(), a);
    EXPECT_NE(a, b);
    // The range includes 0 but not 1, so a number scaled by n and cut to a whole one stays below
    // n.
    for (int i = 0; i < 1000; ++i) {
        const double r = Rnd();
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
    }
}
