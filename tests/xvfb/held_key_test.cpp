// A held Space on the real Qt backend under a real X server: the server's auto-repeat must
// reach the game as repeated key-downs and one key-up, however busy the machine is, or the
// game sees a second press and starts a fast drop. The test runs this program again as a
// child on a private Xvfb; the child plays through XTEST and tells the score.
#include <gtest/gtest.h>

#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/game_flow.h"
#include "engine/game_session.h"
#include "platform/qt/qt_platform.h"
#include "shell/form1.h"
#include "shell/startup.h"
#include "tests/xvfb/x_session.h"

namespace {

class NoSound : public SoundDevice {
public:
    int mciSendString(const std::string&, std::string*, int) override { return 0; }
    void sndPlaySound(const std::string&, int) override {}
};

// "held": Space held for 4 s. "double": Space pressed twice within 300 ms and held for 1 s.
void TypeSpace(XClient& x, const char* mode) {
    if (std::strcmp(mode, "held") == 0) {
        x.press("space");
        QTest::qWait(4000);
        x.release("space");
    } else {
        x.tap("space");
        QTest::qWait(50);
        x.press("space");
        QTest::qWait(1000);
        x.release("space");
    }
    QTest::qWait(300);
}

// What the child saw: the score, and the Space key-downs and key-ups that reached the well.
struct Played {
    int score = -1, downs = -1, ups = -1;
    int detectable = -1;  // the backend had the server's detectable auto-repeat
};

// Counts the Space keys that reach the well, then hands them on to the game.
void CountSpaceKeys(Control& well, int& downs, int& ups) {
    auto down = well.onKeyDown;
    auto up = well.onKeyUp;
    well.onKeyDown = [down, &downs](std::int16_t& key, std::int16_t shift) {
        if (key == VK_SPACE) ++downs;
        down(key, shift);
    };
    well.onKeyUp = [up, &ups](std::int16_t key, std::int16_t shift) {
        if (key == VK_SPACE) ++ups;
        up(key, shift);
    };
}

// Played.score is -1 when the child failed; the reason is on the test's output.
Played PlayInChild(const char* mode) {
    Played played;
    // A fast auto-repeat (every 10 ms after 200 ms) gives a late press many chances to show.
    PrivateXServer server({"-ardelay", "200", "-arinterval", "10"});
    if (!server.running()) {
        ADD_FAILURE() << "Xvfb did not start";
        return played;
    }
    QTemporaryDir config, runtime;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", server.display());
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("XDG_CONFIG_HOME", config.path());
    env.insert("XDG_RUNTIME_DIR", runtime.path());
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {"--held-key-child", mode});
    if (!child.waitForFinished(60000)) {
        child.kill();
        child.waitForFinished();
        ADD_FAILURE() << "the child did not finish";
        return played;
    }
    const QByteArray out = child.readAllStandardOutput();
    if (child.exitCode() != 0 ||
        std::sscanf(out.constData(), "score %d downs %d ups %d detectable %d", &played.score,
                    &played.downs, &played.ups, &played.detectable) != 4) {
        ADD_FAILURE() << "child exit " << child.exitCode() << ": " << out.toStdString();
        played.score = -1;
    }
    return played;
}

TEST(HeldSpaceOnXvfb, HeldForFourSecondsWithEveryCoreBusyStartsNoFastDrop) {
    if (!XvfbInstalled()) GTEST_SKIP() << "Xvfb is not installed";
    BusyCores load;
    ASSERT_GT(load.count(), 0);
    const Played played = PlayInChild("held");
    EXPECT_EQ(played.score, 0);
    EXPECT_EQ(played.ups, 1);
    EXPECT_GT(played.downs, 10) << "the server did not repeat the key";
    EXPECT_EQ(played.detectable, 1);
}

TEST(HeldSpaceOnXvfb, APressReleaseAndPressWithin300MsStillStartsTheFastDrop) {
    if (!XvfbInstalled()) GTEST_SKIP() << "Xvfb is not installed";
    const Played played = PlayInChild("double");
    EXPECT_GT(played.score, 0);
    EXPECT_EQ(played.ups, 2);
}

}  // namespace

int RunHeldKeyChild(int argc, char** argv, const char* mode) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("VULMEK");
    QtPlatform qt(std::make_unique<NoSound>());
    qt.loadTranslations();
    RecreateForm1();
    qt.createWindow(form1());
    Main();
    QWidget* window = qt.windowOf(form1());
    if (!window || !QTest::qWaitForWindowActive(window)) return 2;
    XClient x(qEnvironmentVariable("DISPLAY"));
    if (!x.ready()) return 3;
    int downs = 0, ups = 0;
    CountSpaceKeys(form1().main, downs, ups);
    StartOrPause();
    TypeSpace(x, mode);
    std::printf("score %d downs %d ups %d detectable %d\n", int(session.score), downs, ups,
                qt.keyRepeatWithoutReleases() ? 1 : 0);
    std::fflush(stdout);
    qt.closeWindows();
    return 0;
}
