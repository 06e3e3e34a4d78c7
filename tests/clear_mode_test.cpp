#include <gtest/gtest.h>

#include "engine/clear_mode.h"
#include "engine/fall.h"
#include "shell/info_dialog.h"
#include "tests/game_fixture.h"

class ClearModeTest : public GameTest {
protected:
    int GrayIn(int z) const {
        int n = 0;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) n += session.wellCells[y][z][x] == CellGray;
        return n;
    }

    // A clear-mode game at the level, its last gray block in a layer that a single cube one
    // layer up completes on its second fall step.
    void LastGrayBlockAboutToGo(std::int16_t level) {
        session.gameMode = ModeClear;
        session.gameState = GamePlaying;
        session.level = level;
        SetLayers(0, {{"####", "####", "####", ".g##"}, {"....", "....", "....", "*..."}});
        AdoptFallingBlock(8);
        session.grayLeft = 1;
    }
};

TEST_F(ClearModeTest, EachLevelLaysTwiceItsNumberOfGrayBlocksFromTheFloorUp) {
    struct Case {
        std::int16_t level;
        std::vector<int> perLayer;  // from layer 0
    };
    const Case cases[] = {
        {0, {2}}, {1, {4}}, {2, {4, 2}}, {3, {4, 4}}, {10, {4, 4, 4, 4, 4, 2}},
        {30, {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 2}},
        {31, {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        session.wellCells = {};
        PlaceGrayBlocks(c.level);
        EXPECT_EQ(session.grayLeft, 2 * c.level + 2);
        for (int z = 0; z < 19; ++z) {
            const int expected = z < int(c.perLayer.size()) ? c.perLayer[z] : 0;
            EXPECT_EQ(GrayIn(z), expected) << "layer " << z;
        }
        EXPECT_EQ(session.wellMarks, WellGrid{});
    }
}

TEST_F(ClearModeTest, ClearingTheLastGrayBlockStartsTheNextLevelFromAnEmptyWell) {
    session.gameMode = ModeClear;
    session.gameState = GamePlaying;
    session.level = 0;
    session.lines = 5;
    session.score = 1200;
    session.speedLines = 40;
    // The gray blocks of layer 0 go with the layer the cube completes.
    SetLayers(0, {{"####", "##g#", "####", ".g##"}, {"....", "....", "....", "*..."}});
    SetLayer(2, {"....", "..#.", "....", "...."});
    AdoptFallingBlock(8);
    session.grayLeft = 2;
    session.spaceState = SpaceFastDrop;
    session.lastRotateKey = 37;

    DropOneStep();
    DropOneStep();

    EXPECT_EQ(session.level, 1);
    EXPECT_EQ(f.level_label.caption(), "2");
    EXPECT_EQ(session.grayLeft, 4);
    EXPECT_EQ(GrayIn(0), 4);
    for (int z = 1; z < 16; ++z) EXPECT_EQ(LayerText(z), (LayerRows{"....", "....", "....", "...."}));
    EXPECT_EQ(session.lines, 6);
    EXPECT_EQ(session.score, 1200 + 1 + 200);  // one fast-drop layer, one removed layer
    EXPECT_EQ(session.speedLines, 0);
    EXPECT_EQ(f.Timer1.interval(), 1000);
    EXPECT_TRUE(f.Timer1.enabled());
    EXPECT_EQ(session.spaceState, SpaceUp);
    EXPECT_EQ(session.lastRotateKey, 0);
    // The music went back to its start and plays again.
    auto& cmds = hp.mciCommands;
    const auto rewind = std::find(cmds.begin(), cmds.end(), "seek bgm to start");
    ASSERT_NE(rewind, cmds.end());
    EXPECT_NE(std::find(rewind, cmds.end(), "play bgm"), cmds.end());
}

TEST_F(ClearModeTest, ClearingTheLastLevelEndsTheGame) {
    LastGrayBlockAboutToGo(31);
    DropOneStep();
    DropOneStep();
    EXPECT_EQ(session.gameOver, 1);
    EXPECT_EQ(session.level, 31);
}

TEST_F(ClearModeTest, TheNormalModeNeverEndsALevel) {
    session.gameMode = ModeNormal;
    session.grayLeft = 0;
    PlaceFallingBlock(8, 0, 0, 0);
    DropOneStep();
    EXPECT_EQ(session.level, 0);
    EXPECT_EQ(session.gameOver, 0);
}

TEST_F(ClearModeTest, TheCardShowsTheLevelJustClearedWithTheFallClockOff) {
    LastGrayBlockAboutToGo(4);
    std::string cardText;
    std::int16_t levelWhileOpen = -1;
    bool clockOnWhileOpen = true;
    hp.onModal = [&](Form& w) {
        auto& card = static_cast<Form3&>(w);
        cardText = card.lblClear.caption();
        levelWhileOpen = session.level;
        clockOnWhileOpen = f.Timer1.enabled();
        card.OK_btn.click();  // switches the fall clock on: the game is being played
        // A tick that reached the card's own loop then must not start a fall step: not even
        // the landing sound of a second landing.
        const WellGrid before = session.wellCells;
        const auto waves = hp.wavesPlayed.size();
        DropOneStep();
        EXPECT_EQ(hp.wavesPlayed.size(), waves);
        EXPECT_EQ(session.wellCells, before);
    };
    DropOneStep();
    DropOneStep();
    EXPECT_EQ(hp.modalForms, (std::vector<std::string>{"Form3"}));
    EXPECT_EQ(cardText, "LEVEL 5 CLEAR ! !");
    EXPECT_EQ(levelWhileOpen, 4);
    EXPECT_FALSE(clockOnWhileOpen);
    EXPECT_EQ(session.level, 5);
    EXPECT_TRUE(f.Timer1.enabled());
}

TEST_F(ClearModeTest, ALandingWithoutRemovalEndsALevelWhoseCounterIsAlreadyZero) {
    session.gameMode = ModeClear;
    session.gameState = GamePlaying;
    session.grayLeft = 0;  // as a load can leave it
    PlaceFallingBlock(8, 0, 0, 0);
    DropOneStep();
    EXPECT_EQ(hp.modalForms, (std::vector<std::string>{"Form3"}));
    EXPECT_EQ(session.level, 1);
}
