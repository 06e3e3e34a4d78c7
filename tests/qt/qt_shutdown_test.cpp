// The end of the session (a quit signal) in each state of the game on the real Qt backend:
// the main window closes as at a system shutdown, whatever loop or window holds the thread,
// with no question shown, the music device closed and the options written.
#include <gtest/gtest.h>

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtTest/QTest>
#include <algorithm>
#include <csignal>

#include "engine/game_flow.h"
#include "engine/game_session.h"
#include "help/help_window.h"
#include "platform/qt/quit_signals.h"
#include "platform/settings_store.h"
#include "records/ranking_window.h"
#include "tests/qt/qt_fixture.h"

namespace {

class QtShutdownTest : public QtWindowTest {
protected:
    QtShutdownTest() {
        SetSettingsFolder(config.path().toStdString());
        EXPECT_TRUE(QuitSignals::catchSignals());
        qt.shutDownOnQuitSignals();
        // A message box that is still open after a while was shown to nobody: note it and
        // answer it, so that a fault shows as a failure rather than a hang.
        QObject::connect(&watchdog, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            unansweredBoxes.push_back(box->text().toStdString());
            box->reject();
        });
        watchdog.start(2000);
    }
    ~QtShutdownTest() override {
        watchdog.stop();
        QuitSignals::releaseSignals();
        // The closing main window ended every event loop of the thread; the next test's
        // loops must run again, which only a finished application loop allows.
        if (QThread::currentThread()->loopLevel() == 0) {
            QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
            QCoreApplication::exec();
        }
    }

    // The signal comes once the running loop lets events in, ms from now.
    static void SignalAfter(int ms, int number = SIGTERM) {
        QTimer::singleShot(ms, [number] { std::raise(number); });
    }

    void ExpectClosedAsAtShutdown() const {
        EXPECT_TRUE(qt.quitting());
        EXPECT_FALSE(f.isLoaded());
        EXPECT_NE(std::find(sound->commands.begin(), sound->commands.end(), "close bgm"),
                  sound->commands.end());
        // Size 3 was chosen before the end; only the unload's own writing stores it.
        EXPECT_EQ(GetSetting("VULMEK", "Setting", "size", "none"), "3");
        EXPECT_EQ(GetSetting("VULMEK", "Setting", "block", "none"), "3871");
        EXPECT_TRUE(unansweredBoxes.empty()) << unansweredBoxes.front();
    }

    void StartAGameAtSize3() {
        f.scroll_bar.setValue(3);
        StartOrPause();
        ASSERT_EQ(session.gameState, GamePlaying);
    }

    QTemporaryDir config;
    QTimer watchdog;
    std::vector<std::string> unansweredBoxes;
};

TEST_F(QtShutdownTest, WhileIdleTheWindowCloses) {
    f.scroll_bar.setValue(3);
    SignalAfter(0);
    EXPECT_TRUE(QTest::qWaitFor([this] { return qt.quitting(); }, 5000));
    ExpectClosedAsAtShutdown();
}

TEST_F(QtShutdownTest, DuringAGameTheQuitQuestionIsNotShown) {
    StartAGameAtSize3();
    SignalAfter(0, SIGHUP);
    EXPECT_TRUE(QTest::qWaitFor([this] { return qt.quitting(); }, 5000));
    ExpectClosedAsAtShutdown();
}

TEST_F(QtShutdownTest, DuringAPauseTheQuitQuestionIsNotShown) {
    StartAGameAtSize3();
    StartOrPause();
    ASSERT_EQ(session.gameState, GamePaused);
    SignalAfter(0, SIGINT);
    EXPECT_TRUE(QTest::qWaitFor([this] { return qt.quitting(); }, 5000));
    ExpectClosedAsAtShutdown();
}

TEST_F(QtShutdownTest, TheFastDropStopsBeforeTheBlockLands) {
    StartAGameAtSize3();
    f.main.keyDown(VK_SPACE);
    f.main.keyUp(VK_SPACE);
    SignalAfter(0);
    f.main.keyDown(VK_SPACE);  // returns once the loop has noticed the closed window
    EXPECT_EQ(session.spaceState, SpaceFastDrop);  // a landing would have made it SpaceHeld
    ExpectClosedAsAtShutdown();
}

TEST_F(QtShutdownTest, TheGameOverAnimationStopsHalfWay) {
    StartAGameAtSize3();
    SignalAfter(350);
    RunGameOver();
    EXPECT_LT(f.g_o0.left(), 0);  // the words had not yet met
    ExpectClosedAsAtShutdown();
}

TEST_F(QtShutdownTest, TheNamePromptEndsAsCancelledAndTheRankingIsNotShown) {
    StartAGameAtSize3();
    session.score = 7;  // ranks first in the empty table
    QTimer prompt;      // the signal comes once the name is asked for
    QObject::connect(&prompt, &QTimer::timeout, [&prompt] {
        if (!qobject_cast<QInputDialog*>(QApplication::activeModalWidget())) return;
        prompt.stop();
        std::raise(SIGTERM);
    });
    prompt.start(50);
    RunGameOver();
    EXPECT_FALSE(prompt.isActive()) << "the name was never asked for";
    EXPECT_EQ(session.rankScore[0][ModeNormal], 7);  // entered, as after Cancel
    EXPECT_EQ(session.rankName[0][ModeNormal], "");
    EXPECT_TRUE(form4() == nullptr || !form4()->isLoaded());
    ExpectClosedAsAtShutdown();
}

TEST_F(QtShutdownTest, AnOpenQuestionEndsUnansweredAndDoesNothing) {
    StartAGameAtSize3();
    SignalAfter(300);
    ResetGame();                                // its question is open when the signal comes
    EXPECT_EQ(session.gameState, GamePlaying);  // not reset: Cancel
    ExpectClosedAsAtShutdown();
}

TEST_F(QtShutdownTest, AnOpenModalWindowEnds) {
    StartAGameAtSize3();
    SignalAfter(300);
    ShowHelpWindow();
    EXPECT_FALSE(form5().isLoaded());
    ExpectClosedAsAtShutdown();
}

TEST_F(QtShutdownTest, TheQuitQuestionOfTheClosingWindowEndsWithTheSession) {
    StartAGameAtSize3();
    SignalAfter(300);
    f.requestClose();  // the player's close: its question is open when the signal comes
    ExpectClosedAsAtShutdown();
}

}  // namespace
