/*
 * Checks the two ways of looking at the well, turning it and stepping through its cross-section,
 * against the marks in the session. Layers are written as four rows of text with the back row
 * first: # is settled, g gray, * falling, h hidden and a dot empty. Both actions pause a running
 * game; stepping on past the highest occupied layer resumes it, while turning leaves it paused.
 */
#include <gtest/gtest.h>

#include "engine/view.h"
#include "tests/game_fixture.h"

class ViewTest : public GameTest {
protected:
    // Sets state, timer and label together, as the tests check that pausing and resuming change
    // all three.
    void Playing() {
        session.gameState = GamePlaying;
        f.Timer1.setEnabled(true);
        f.lblPause.setVisible(false);
    }
};

TEST_F(ViewTest, RotationTurnsTheWellAndTheBlockClockwiseAndPausesOnlyARunningGame) {
    SetLayer(0, {"#...", "....", "....", "g..."});  // back-left settled, front-left gray
    SetLayer(16, {"....", "....", "**..", "...."});
    AdoptFallingBlock(9);
    Playing();

    RotateView();
    // Front-left goes to back-left, back-left to back-right.
    EXPECT_EQ(LayerText(0), (LayerRows{"g..#", "....", "....", "...."}));
    // A cell in row r, column c moves to row c, column 3 - r: the falling cubes at (2, 0) and (2,
    // 1) arrive at (0, 1) and (1, 1).
    EXPECT_EQ(LayerText(16), (LayerRows{".*..", ".*..", "....", "...."}));
    for (int i = 0; i <= session.lastCube; ++i) {
        // The block's own coordinates have to turn with the grid; otherwise they would point at
        // cells that no longer hold it.
        EXPECT_EQ(session.wellMarks[session.cubeY[i]][session.cubeZ[i]][session.cubeX[i]], MarkFalling);
    }
    EXPECT_EQ(session.gameState, GamePaused);
    EXPECT_FALSE(f.Timer1.enabled());
    EXPECT_TRUE(f.lblPause.visible());
    EXPECT_EQ(f.s_button.caption(), "再開");
    EXPECT_EQ(f.start.caption(), "再開");
    EXPECT_TRUE(f.main.hasFocus());

    const auto stops = hp.mciCommands.size();
    RotateView();
    // With the turn above, these three complete the circle, so each layer must be back as it was
    // set.
    RotateView();
    RotateView();
    EXPECT_EQ(LayerText(0), (LayerRows{"#...", "....", "....", "g..."}));
    EXPECT_EQ(LayerText(16), (LayerRows{"....", "....", "**..", "...."}));
    EXPECT_EQ(hp.mciCommands.size(), stops);  // paused already: no second stop
}

TEST_F(ViewTest, CrossSectionRevealsOneOccupiedLayerPerPressThenResumes) {
    SetLayers(0, {{"#...", "....", "....", "...."}, {".#..", "....", "....", "...."},
                  {"..#.", "....", "....", "...."}});
    SetLayer(10, {"....", "....", "**..", "...."});
    AdoptFallingBlock(9);
    Playing();

    StepCrossSection(SectionStep);  // layer 0 shows, the rest is hidden
    EXPECT_EQ(session.gameState, GamePaused);
    // sectionLayer is the next layer to reveal, so those below it are visible. Empty cells above
    // are hidden as well, which is why layer 1 reads h throughout.
    EXPECT_EQ(session.sectionLayer, 1);
    EXPECT_EQ(LayerText(0), (LayerRows{"#...", "....", "....", "...."}));
    EXPECT_EQ(LayerText(1), (LayerRows{"hhhh", "hhhh", "hhhh", "hhhh"}));
    StepCrossSection(SectionStep);
    StepCrossSection(SectionStep);
    EXPECT_EQ(session.sectionLayer, 3);
    StepCrossSection(SectionStep);  // layers 3..9 revealed on the way, then 10
    EXPECT_EQ(session.sectionLayer, 11);
    EXPECT_EQ(LayerText(10), (LayerRows{"....", "....", "**..", "...."}));
    EXPECT_EQ(LayerText(11), (LayerRows{"hhhh", "hhhh", "hhhh", "hhhh"}));
    EXPECT_EQ(session.gameState, GamePaused);

    session.spaceState = SpaceFastDrop;
    StepCrossSection(SectionStep);  // the rest, and the game runs again
    EXPECT_EQ(session.sectionLayer, 0);
    EXPECT_EQ(session.gameState, GamePlaying);
    // Resuming does not carry on a fast drop that was under way.
    EXPECT_EQ(session.spaceState, SpaceHeld);
    EXPECT_TRUE(f.Timer1.enabled());
    EXPECT_FALSE(f.lblPause.visible());
    EXPECT_EQ(f.s_button.caption(), "一時停止");
    // Hidden marks start at MarkHidden, so smaller values in all 19 layers mean that nothing is
    // left covered.
    for (int z = 0; z < 19; ++z)
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) ASSERT_LT(session.wellMarks[y][z][x], MarkHidden);
}

TEST_F(ViewTest, AFlatBlockAloneTakesTwoPresses) {
    SetLayer(16, {"....", "....", "**..", "...."});
    AdoptFallingBlock(9);
    Playing();
    StepCrossSection(SectionStep);
    // The first press passes the sixteen empty layers at once and stops after 16. The second finds
    // nothing occupied above and resumes.
    EXPECT_EQ(session.sectionLayer, 17);
    EXPECT_EQ(session.gameState, GamePaused);
    StepCrossSection(SectionStep);
    EXPECT_EQ(session.gameState, GamePlaying);
}

TEST_F(ViewTest, RevealRestShowsEveryHiddenLayerAndLeavesTheStateToTheCaller) {
    SetLayer(0, {"#...", "....", "....", "...."});
    SetLayer(5, {"#...", "....", "....", "...."});
    Playing();
    StepCrossSection(SectionStep);
    StepCrossSection(SectionRevealRest);
    EXPECT_EQ(LayerText(5), (LayerRows{"#...", "....", "....", "...."}));
    // Unlike a step, revealing the rest neither moves sectionLayer nor resumes, so the caller must
    // do both.
    EXPECT_EQ(session.sectionLayer, 1);
    EXPECT_EQ(session.gameState, GamePaused);

    session.sectionLayer = 0;
    // A copy of the whole grid, so a change to any cell would show.
    const WellGrid marks = session.wellMarks;
    StepCrossSection(SectionRevealRest);  // the display is off: nothing
    EXPECT_EQ(session.wellMarks, marks);
}

TEST_F(ViewTest, RotatingDuringTheCrossSectionTurnsTheHiddenMarksWithTheCells) {
    SetLayer(0, {"#...", "....", "....", "...."});
    SetLayer(1, {"#...", "....", "....", "...."});
    Playing();
    StepCrossSection(SectionStep);
    RotateView();
    EXPECT_EQ(LayerText(0), (LayerRows{"...#", "....", "....", "...."}));
    // The turned cube of layer 1 cannot be told apart here; the check is that turning uncovers no
    // cell.
    EXPECT_EQ(LayerText(1), (LayerRows{"hhhh", "hhhh", "hhhh", "hhhh"}));
}
