// The game driven through the real window: the F1 shortcut, the fall clock on a QTimer, and
// an arrow key typed into the well.
#include <QtTest/QTest>
#include <algorithm>

#include "engine/game_session.h"
#include "tests/qt/qt_fixture.h"

class QtGameTest : public QtWindowTest {
  protected:
    // False while the start of a game is still to come in this build.
    bool StartWithF1() {
        QTest::keyClick(window, Qt::Key_F1);
        return session.gameState == GamePlaying;
    }
};

TEST_F(QtGameTest, F1StartsAGameAndTheFallClockDropsTheBlock) {
    ASSERT_TRUE(StartWithF1()) << "F1 did not start a game";
    const std::int16_t z = session.cubeZ[0];
    f.Timer1.setInterval(20);  // the fall clock at a high speed, to keep the test short
    EXPECT_TRUE(QTest::qWaitFor([&] { return session.cubeZ[0] < z; }, 5000));
}

TEST_F(QtGameTest, AnArrowKeyTypedIntoTheWellMovesTheBlock) {
    ASSERT_TRUE(StartWithF1()) << "F1 did not start a game";
    f.Timer1.setEnabled(false);  // the block stays in its layer meanwhile
    // Every block spawns in rows 1..2 of an empty well, so it always has room to go back
    // (a straight four has none to the left or right).
    const CubeList before = session.cubeY;
    QTest::keyClick(qt.widgetOf(f.main), Qt::Key_Up);
    for (int i = 0; i <= session.lastCube; ++i) {
        EXPECT_EQ(session.cubeY[i], before[i] + 1) << "cube " << i;
    }
}
