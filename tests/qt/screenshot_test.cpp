// A picture of the real window for people to look at: the test starts a private Xvfb, runs
// this program again on it (--screenshot-child), and that child shows the main window and a
// message box on the xcb platform and saves what the X server shows of them.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtTest/QTest>

#include "platform/qt/qt_conversions.h"
#include "platform/qt/qt_platform.h"
#include "shell/form1.h"
#include "tests/qt/qt_fixture.h"

QString OutputFolder() {
    const QString folder = qEnvironmentVariable("VULMEK_TEST_OUTPUT", QDir::tempPath());
    QDir().mkpath(folder);
    return folder;
}

namespace {

// What the X server shows of a window, frame excluded.
QImage ScreenOf(QWidget* w) {
    return w->screen()->grabWindow(w->winId()).toImage();
}

// Every character of the Japanese captions has a glyph in the face it is drawn with.
bool CaptionsHaveGlyphs(QtPlatform& qt, Form1& f) {
    for (const Control* c :
         std::initializer_list<const Control*>{&f.s_button, &f.re_button, &f.pro_button,
                                               &f.rot_button, &f.normal_mode, &f.clear_mode}) {
        const QFontMetrics metrics(qt.widgetOf(*c)->font());
        for (const QChar ch : QString::fromStdString(c->caption())) {
            if (!metrics.inFont(ch)) return false;
        }
    }
    return true;
}

}  // namespace

int RunScreenshotChild(const char* folder) {
    QtPlatform qt;
    QWidget* window = StartLikeAPlayer(qt);
    if (!window) return 2;
    Form1& f = form1();
    f.score_label.setCaption("1234567");  // the widest score a display must hold
    QTest::qWait(300);
    window->grab().save(QString(folder) + "/main_window.png");
    ToQImage(f.icon).scaled(128, 128).save(QString(folder) + "/program_icon.png");
    ScreenOf(window).save(QString(folder) + "/main_window_x11.png");

    // The game menu opened, with its check marks, separators and shortcuts.
    QMenu* menu = qt.actionOf(f.game)->menu();
    menu->popup(qt.clientOf(f)->mapToGlobal(QPoint(0, 0)));
    QTest::qWait(300);
    const QRect area = window->frameGeometry().united(menu->frameGeometry());
    window->screen()
        ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
        .save(QString(folder) + "/game_menu_x11.png");
    menu->close();

    bool boxSaved = false;
    QTimer::singleShot(300, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            boxSaved = ScreenOf(box).save(QString(folder) + "/message_box_x11.png");
            box->button(QMessageBox::Cancel)->click();
        }
    });
    const int answer = qt.MsgBox("プレイ中ですが、リセットしますか？", 289, "VULMEK");
    const bool glyphs = CaptionsHaveGlyphs(qt, f);
    qt.closeWindows();
    return answer == MsgResultCancel && boxSaved && glyphs ? 0 : 3;
}

int RunChildOnXvfb(const QString& mode, const QString& folder, QProcessEnvironment env) {
    const PrivateXServer server;
    if (!server.running()) return -1;
    env.insert("DISPLAY", server.display());
    env.insert("QT_QPA_PLATFORM", "xcb");
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(), {mode, folder});
    const bool finished = child.waitForFinished(60000);
    if (!finished) child.kill();
    return finished ? child.exitCode() : -3;
}

TEST(Screenshot, TheRealWindowUnderXvfb) {
    if (!XvfbInstalled()) GTEST_SKIP() << "Xvfb is not installed";
    const QString folder = OutputFolder();
    EXPECT_EQ(RunChildOnXvfb("--screenshot-child", folder,
                             QProcessEnvironment::systemEnvironment()),
              0);
    const QImage shot(folder + "/main_window_x11.png");
    ASSERT_FALSE(shot.isNull());
    EXPECT_GE(shot.width(), 243);
    EXPECT_GE(shot.height(), 393);
}
