/*
 * Drives a falling block through single steps and checks what each leaves in the well, the score,
 * the counters and the fall clock. A test draws the layers, turns marked cells into the falling
 * block, then steps it directly or by advancing the simulated time. A free step moves the block
 * down one layer; a blocked one lands it, which plays the sound, removes full layers, sets the new
 * interval and brings out the next block, unless the game ends.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/fall.h"
#include "tests/game_fixture.h"

namespace {

// The four strings of a layer run from the back row, y 3, to the front row, y 0; the characters in
// a string run from x 0 to x 3.
const LayerRows Full{"####", "####", "####", "####"};
const LayerRows Empty{"....", "....", "....", "...."};
// Full but for the front-left cell (x 0, y 0).
const LayerRows GapFrontLeft{"####", "####", "####", ".###"};
// Two gaps: front-left and back-right.
const LayerRows TwoGaps{"###.", "####", "####", ".###"};

int Count(const std::vector<std::string>& v, const std::string& s) {
    return int(std::count(v.begin(), v.end(), s));
}

}  // namespace

TEST(FallIntervalRule, FollowsTheSawToothOverTheSpeedLines) {
    struct Case {
        std::int16_t speedLines, interval;
    };
    // The points fit runs of 25 speed lines, each falling by a fixed step before the interval
    // jumps up again: 1000 less 30 per line gives 280 at 24, then 800 less 25 per line gives 200
    // at 49. From 100 on, the run from 250 down to 10 repeats, so 32767, which is 17 into its run,
    // gives 250 - 170 = 80.
    const Case cases[] = {{0, 1000}, {1, 970},  {24, 280},  {25, 800},  {49, 200},
                          {50, 600}, {74, 120}, {75, 400},  {99, 40},   {100, 250},
                          {124, 10}, {125, 250}, {149, 10}, {32767, 80}};
    for (const Case& c : cases) {
        EXPECT_EQ(FallInterval(c.speedLines), c.interval) << "speedLines " << c.speedLines;
    }
    // The counter is an int because a 16-bit one could never pass 32767 to end the loop.
    for (int s = 0; s <= 32767; ++s) {
        const int i = FallInterval(std::int16_t(s));
        ASSERT_TRUE(i >= 10 && i <= 1000) << s;
    }
}

class FallTest : public GameTest {
protected:
    // A falling block standing upright in the front-left column, cubes at layers from..from+n-1.
    void UprightAtFrontLeft(int from, int n, std::int16_t type) {
        // The marks have to be set before the adoption, which receives only the type and finds the
        // cubes in the well. The type must have n cubes: 3 for four, 9 for two.
        for (int z = from; z < from + n; ++z) session.wellMarks[0][z][0] = MarkFalling;
        AdoptFallingBlock(type);
    }
};

TEST_F(FallTest, EachTickOfTheFallClockDropsTheBlockOneLayer) {
    PlaceFallingBlock(8, 1, 2, 16);
    f.Timer1.setEnabled(true);
    // One millisecond short of the interval nothing may have moved yet.
    hp.advance(999);
    EXPECT_EQ(session.cubeZ[0], 16);
    hp.advance(1);
    EXPECT_EQ(session.cubeZ[0], 15);
    EXPECT_EQ(session.wellCells[2][16][1], CellEmpty);
    // The cell value is the type plus one, and it travels with the cube, as does the falling mark.
    EXPECT_EQ(session.wellCells[2][15][1], 9);
    EXPECT_EQ(session.wellMarks[2][15][1], MarkFalling);
    hp.advance(3000);
    EXPECT_EQ(session.cubeZ[0], 12);
}

TEST_F(FallTest, ABlocksOwnCubesDoNotStopItsFall) {
    // The lower cube stands exactly where the upper one has to go, so a collision test that
    // counted the block's own cubes would land it in mid-air.
    SetLayers(3, {{"....", "....", "....", "*..."}, {"....", "....", "....", "*..."}});
    AdoptFallingBlock(9);
    DropOneStep();
    EXPECT_EQ(LayerText(2), (LayerRows{"....", "....", "....", "*..."}));
    EXPECT_EQ(LayerText(3), (LayerRows{"....", "....", "....", "*..."}));
    EXPECT_EQ(LayerText(4), Empty);
}

TEST_F(FallTest, ABlockOnTheFloorLandsOnTheNextStep) {
    SetLayer(0, {"....", "....", ".**.", "...."});
    AdoptFallingBlock(9);
    DropOneStep();
    EXPECT_EQ(LayerText(0), (LayerRows{"....", "....", ".##.", "...."}));
    EXPECT_EQ(session.gameState, GameIdle);
    EXPECT_EQ(Count(EffectsPlayed(), "land_on1.wav"), 1);
    // The next block is out and the fall clock runs again.
    EXPECT_TRUE(f.Timer1.enabled());
    EXPECT_EQ(session.wellMarks[2][16][1] + session.wellMarks[2][16][2], 2 * MarkFalling);
}

TEST_F(FallTest, FullLayersFarApartAreBothRemoved) {
    SetLayers(0, {Full, Full, GapFrontLeft, TwoGaps,
                  {"#..#", "....", "....", "...."},
                  GapFrontLeft,
                  {"...#", "....", "....", "...."},
                  {"..#.", "....", "....", "...."}});
    // This completes layers 2 and 5. Layer 3 keeps its back-right gap and layer 4 is mostly empty,
    // so the removed layers are not neighbours. Layers 0 and 1 are full from the start but lie
    // below the block, and they stay.
    UprightAtFrontLeft(2, 4, 3);  // fills the front-left cell of layers 2..5

    DropOneStep();

    EXPECT_EQ(session.lines, 2);
    // Two layers in one landing earn 500, more than twice the 200 for a single one.
    EXPECT_EQ(session.score, 500);
    EXPECT_EQ(LayerText(0), Full);
    EXPECT_EQ(LayerText(1), Full);
    // Layers between the two removed ones come down by one, those above both by two: former 3
    // becomes 2, former 6 becomes 4.
    EXPECT_EQ(LayerText(2), (LayerRows{"###.", "####", "####", "####"}));  // former 3
    EXPECT_EQ(LayerText(3), (LayerRows{"#..#", "....", "....", "#..."}));  // former 4
    EXPECT_EQ(LayerText(4), (LayerRows{"...#", "....", "....", "...."}));  // former 6
    EXPECT_EQ(LayerText(5), (LayerRows{"..#.", "....", "....", "...."}));  // former 7
    for (int z = 6; z < 16; ++z) EXPECT_EQ(LayerText(z), Empty) << z;
}

TEST_F(FallTest, AnUprightStraightFourRemovesFourLayersAtOnce) {
    SetLayers(0, {GapFrontLeft, GapFrontLeft, GapFrontLeft, GapFrontLeft});
    UprightAtFrontLeft(0, 4, 3);
    session.lines = 3;
    session.speedLines = 3;

    DropOneStep();

    EXPECT_EQ(session.score, 2000);
    EXPECT_EQ(session.lines, 7);
    EXPECT_EQ(session.speedLines, 7);
    EXPECT_EQ(f.line_label.caption(), "7");
    EXPECT_EQ(f.score_label.caption(), "2000");
    EXPECT_EQ(f.Timer1.interval(), FallInterval(7));
    for (int z = 0; z < 16; ++z) EXPECT_EQ(LayerText(z), Empty) << z;
    // The layers above the lowest were full when it went: they count as having come down.
    EXPECT_EQ(Count(EffectsPlayed(), "land_on2.wav"), 1);
}

TEST_F(FallTest, ABlockRestingAboveTheRimEndsTheGameWithoutRemovingTheLayerItCompletes) {
    // The back-right gap keeps layers 0 to 14 from being full, while their front-left cells hold
    // the block up.
    for (int z = 0; z < 15; ++z) SetLayer(z, {"###.", "####", "####", "####"});
    SetLayers(15, {{"####", "####", "####", "*###"}, {"....", "....", "....", "*..."}});
    AdoptFallingBlock(9);
    // Set so that the change to GameIdle below can only come from the landing.
    session.gameState = GamePlaying;
    DropOneStep();  // the lower cube completes layer 15, the upper one stays in layer 16

    EXPECT_EQ(session.gameOver, 1);
    EXPECT_EQ(session.gameState, GameIdle);
    // The cube in layer 16 decides the game before any removal; taking out layer 15 first would
    // have brought that cube back below the rim.
    EXPECT_EQ(session.lines, 0);
    EXPECT_EQ(session.score, 0);
    // The game over grays the stack where it stands.
    EXPECT_EQ(LayerText(15), (LayerRows{"gggg", "gggg", "gggg", "gggg"}));
    EXPECT_EQ(LayerText(16), (LayerRows{"....", "....", "....", "g..."}));
    EXPECT_TRUE(hp.sleeps.empty());  // no blink
}

TEST_F(FallTest, FullLayersBlinkFiveRoundsOfTwoHundredMillisecondsWithNoEventBetween) {
    SetLayers(0, {GapFrontLeft, {"....", ".#..", "....", "...."}});
    PlaceFallingBlock(8, 0, 0, 1);  // falls into the gap on the first tick, lands on the second

    std::vector<LayerRows> atEachPause;
    // Records the layer as it looks during each pause, which is what the player sees for those 200
    // milliseconds.
    hp.onSleep = [&](int) { atEachPause.push_back(LayerText(0)); };
    f.Timer1.setEnabled(true);
    hp.advance(1000);  // the fall into layer 0
    // The first tick has just moved the cube into layer 0, so the landing comes one full interval
    // of 1000 later.
    const std::int64_t landingStart = hp.now() + 1000;
    bool eventRan = false;
    // Falls due one millisecond into the blink, yet may run only after all five pauses, 5 * 200 =
    // 1000 milliseconds after the landing began.
    hp.postAt(landingStart + 1, [&] {
        eventRan = true;
        // Input that arrives during the blink waits until the landing is over.
        EXPECT_EQ(hp.now(), landingStart + 1000);
        EXPECT_EQ(LayerText(0), (LayerRows{"....", ".#..", "....", "...."}));
    });
    hp.advance(1500);  // the landing, and the event after it

    const LayerRows hidden{"hhhh", "hhhh", "hhhh", "hhhh"};
    // The blink starts and ends hidden, so the layer does not reappear before it is removed.
    EXPECT_EQ(atEachPause, (std::vector<LayerRows>{hidden, Full, hidden, Full, hidden}));
    EXPECT_EQ(hp.sleeps, (std::vector<int>{200, 200, 200, 200, 200}));
    EXPECT_TRUE(eventRan);
    EXPECT_EQ(session.lines, 1);
    EXPECT_EQ(session.score, 200);
    // The fall clock restarts with a full interval once the blocked second is over.
    EXPECT_EQ(hp.nextTick(f.Timer1), landingStart + 1000 + FallInterval(1));
}

TEST_F(FallTest, GrayCellsOfRemovedLayersLowerGrayLeftOnceEach) {
    SetLayers(0, {{"g###", "####", "#g##", ".##g"}, {"....", "....", "....", "*..."}});
    AdoptFallingBlock(8);
    session.grayLeft = 7;
    DropOneStep();  // into the gap
    DropOneStep();  // landing
    // The layer holds three gray cells, so 7 - 3 = 4. The blink hides and shows them several
    // times, but they count once.
    EXPECT_EQ(session.grayLeft, 4);
    EXPECT_EQ(session.lines, 1);
}

TEST_F(FallTest, TheFastDropEarnsOnePointPerLayerFallen) {
    PlaceFallingBlock(8, 1, 2, 16);
    session.spaceState = SpaceFastDrop;
    // Sixteen free steps take the cube from layer 16 to layer 0, one point each.
    for (int i = 0; i < 16; ++i) DropOneStep();
    EXPECT_EQ(session.score, 16);
    EXPECT_EQ(f.score_label.caption(), "16");
    DropOneStep();  // blocked: lands, no point
    EXPECT_EQ(session.score, 16);
    // The landing ends the fast drop; Space still counts as held.
    EXPECT_EQ(session.spaceState, SpaceHeld);
}

TEST_F(FallTest, TheSecondLandingSoundPlaysOnlyWhenSomethingCameDown) {
    struct Case {
        const char* name;
        std::vector<LayerRows> layers;  // from layer 0; the falling cube fills the gap of layer 0
        bool cameDown;
    };
    const Case cases[] = {
        {"top of the stack removed", {GapFrontLeft}, false},
        {"a cube above the removed layer", {GapFrontLeft, {"....", "..#.", "....", "...."}}, true},
        {"two adjacent full layers, nothing above", {GapFrontLeft, Full}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one session, so the block spawned by the previous landing and its
        // recorded sounds must be cleared first.
        session.wellCells = {};
        session.wellMarks = {};
        hp.wavesPlayed.clear();
        SetLayers(0, c.layers);
        PlaceFallingBlock(8, 0, 0, 0);
        DropOneStep();
        EXPECT_EQ(EffectsPlayed().front(), "land_on1.wav");
        EXPECT_EQ(Count(EffectsPlayed(), "land_on2.wav"), c.cameDown ? 1 : 0);
    }
}

TEST_F(FallTest, ALandingThatFillsNoLayerStillSetsTheIntervalAndSpawns) {
    session.speedLines = 30;
    session.lines = 30;
    session.nextBlockType = 4;
    PlaceFallingBlock(8, 2, 1, 0);
    DropOneStep();
    EXPECT_TRUE(hp.sleeps.empty());
    EXPECT_EQ(session.lines, 30);
    EXPECT_EQ(session.score, 0);
    // The interval follows speedLines even when no layer went: 30 is 5 into the run that starts at
    // 800, and 800 - 5 * 25 = 675.
    EXPECT_EQ(f.Timer1.interval(), 675);
    EXPECT_TRUE(f.Timer1.enabled());
    EXPECT_EQ(session.currentBlockType, 4);
    EXPECT_EQ(LayerText(16), (LayerRows{"....", ".**.", "....", "...."}));
    EXPECT_EQ(LayerText(17), (LayerRows{"....", ".**.", "....", "...."}));
    EXPECT_EQ(Count(EffectsPlayed(), "land_on2.wav"), 0);
}

TEST_F(FallTest, LinesStopAtTheirLimitInsteadOfWrapping) {
    SetLayers(0, {GapFrontLeft, GapFrontLeft});
    UprightAtFrontLeft(0, 2, 9);
    // Two removed layers would make 32768, one more than a signed 16-bit counter can hold.
    session.lines = 32766;
    session.speedLines = 32767;
    DropOneStep();
    EXPECT_EQ(session.lines, 32767);
    EXPECT_EQ(session.speedLines, 32767);
    EXPECT_EQ(f.Timer1.interval(), 80);
}

TEST_F(FallTest, TheLandingQueriesTheMusicAfterItsSoundAndRestartsEndedMusic) {
    // KeepAlive looks for "playing" at the start of the reply; any other answer makes it send the
    // seek and then the play command.
    hp.statusReply = "stopped";
    PlaceFallingBlock(8, 0, 0, 0);
    DropOneStep();
    // Stops the test here if commands are missing, since the lines below index the list.
    ASSERT_GE(hp.mciCommands.size(), 3u);
    EXPECT_EQ(hp.mciCommands[0], "status bgm mode");
    EXPECT_EQ(hp.mciCommands[1], "seek bgm to start");
    EXPECT_EQ(hp.mciCommands[2], "play bgm");
}
