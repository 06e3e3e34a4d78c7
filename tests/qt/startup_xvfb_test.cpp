// A player's start with stored options: the program's own start-up on a real X server, with a
// settings file that asks for the largest size, the preview hidden and the clear mode.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <cstdio>

#include "engine/game_session.h"
#include "platform/qt/qt_conversions.h"
#include "platform/qt/qt_platform.h"
#include "shell/form1.h"
#include "shell/startup.h"
#include "tests/qt/qt_fixture.h"

namespace {

// The child's findings, one per line, so the parent can say which one failed.
bool Check(bool ok, const char* what) {
    if (!ok) std::fprintf(stderr, "start-up check failed: %s\n", what);
    return ok;
}

}  // namespace

int RunStartupChild(const char* folder) {
    QtPlatform qt;
    QWidget* window = StartLikeAPlayer(qt);
    if (!window) return 2;
    Form1& f = form1();
    // On a busy machine the server may take a while to map the window and report its place.
    const bool exposed = QTest::qWaitForWindowExposed(window, 10000);
    QTest::qWait(100);
    window->grab().save(QString(folder) + "/startup_size7.png");

    bool ok = Check(exposed, "the window is on the screen");
    ok &= Check(f.visible(), "the window is shown");
    ok &= Check(session.screenSize == 7 && f.scroll_bar.value() == 7, "size 7");
    ok &= Check(f.clientWidth() == 327 && f.clientHeight() == 665, "client area 327 x 665");
    ok &= Check(!f.large_size.enabled() && f.small_size.enabled(), "size menus");
    // Centred on the screen with its laid-out outer size.
    const QRect screen = window->screen()->geometry();
    const QRect frame = window->frameGeometry();
    ok &= Check(std::abs(frame.center().x() - screen.center().x()) <= 2 &&
                    std::abs(frame.center().y() - screen.center().y()) <= 2,
                "centred on the screen");
    // The preview is a plain dark-gray box.
    const QImage preview = qt.widgetOf(f.nextpic[0])->grab().toImage();
    ok &= Check(preview.pixelColor(preview.width() / 2, preview.height() / 2) == QColor(0x80, 0x80, 0x80),
                "the preview is dark gray");
    ok &= Check(!f.next_visible.checked(), "next_visible unchecked");
    auto* clear = qobject_cast<QRadioButton*>(qt.widgetOf(f.clear_mode));
    ok &= Check(clear && clear->isChecked() && f.clear_mode.value(), "クリア型 selected");
    ok &= Check(f.clear_m.checked() && !f.normal_m.checked(), "mode menus");
    qt.closeWindows();
    return ok ? 0 : 3;
}

TEST(StartupOnXvfb, StoredOptionsGiveTheLargestCentredWindowWithTheirChoices) {
    if (!XvfbInstalled()) GTEST_SKIP() << "Xvfb is not installed";
    QTemporaryDir config;
    ASSERT_TRUE(QDir(config.path()).mkpath("VULMEK"));
    QFile ini(config.path() + "/VULMEK/VULMEK.ini");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Setting]\nsize=7\nnext=1\nmode=1\n");
    ini.close();

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", config.path());
    const QString folder = OutputFolder();
    EXPECT_EQ(RunChildOnXvfb("--startup-child", folder, env), 0);
    EXPECT_FALSE(QImage(folder + "/startup_size7.png").isNull());
}
