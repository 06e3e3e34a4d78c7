// Every window's client area on the real backend, in pixels, whatever the screen's dpi. CTest
// runs these once as they are and once per dpi with Qt's scaling off (QT_FONT_DPI is read when
// the application starts, so each dpi is a process of its own); VULMEK_EXPECT_DPI says which
// dpi the run was started for, so that a setting Qt did not take shows as a failure.
#include <QApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>
#include <cstdio>
#include <functional>

#include "help/help_window.h"
#include "options/options_window.h"
#include "platform/qt/form_window.h"
#include "records/ranking_window.h"
#include "shell/info_dialog.h"
#include "tests/qt/qt_fixture.h"

namespace {

struct Measured {
    QSize client;  // the form's client widget
    QSize window;  // the top-level window, menu bar included, frame excluded
};

// Opens a modal window with `open` and measures it once it is on the screen.
Measured MeasureDialog(QtPlatform& qt, const std::function<void()>& open) {
    Measured m;
    QTimer::singleShot(0, [&] {
        auto* dialog = dynamic_cast<DialogWindow*>(QApplication::activeModalWidget());
        if (!dialog) return;
        Form& form = dialog->view().form();
        if (QTest::qWaitForWindowExposed(dialog)) {
            m.client = qt.clientOf(form)->size();
            m.window = dialog->size();
        }
        form.unload();
    });
    open();
    return m;
}

struct DialogCase {
    const char* name;
    std::function<void()> open;
    QSize client;
};

const DialogCase Dialogs[] = {
    {"ranking", [] { ShowRankingTable(NoHighlight); }, {537, 176}},
    {"help", [] { ShowHelpWindow(); }, {416, 216}},
    {"options", [] { ShowOptionsWindow(); }, {329, 417}},
    {"version box", [] { ShowInfoDialog(InfoVersion); }, {260, 245}},
    {"level-clear card", [] { ShowInfoDialog(InfoLevelClear); }, {231, 210}},
};

}  // namespace

class WindowSizes : public QtWindowTest {
protected:
    void SetUp() override {
        const QScreen* screen = QGuiApplication::primaryScreen();
        ASSERT_NE(screen, nullptr);
        dpi = screen->logicalDotsPerInchX();
        const QByteArray expected = qgetenv("VULMEK_EXPECT_DPI");
        if (!expected.isEmpty()) {
            ASSERT_EQ(dpi, expected.toDouble()) << "QT_FONT_DPI was not taken";
        }
    }
    // For the record of a run: what was measured, at which dpi.
    void note(const char* what, QSize size) const {
        std::printf("[size] %g dpi (%g twips per pixel): %s %d x %d\n", dpi, qt.twipsPerPixelX(),
                    what, size.width(), size.height());
    }
    double dpi = 0;
};

TEST_F(WindowSizes, TheMainWindowHasItsClientAreaAtEverySize) {
    const int menuBar = window->height() - client()->height();
    EXPECT_GT(menuBar, 0);
    const int wellGrowth[] = {0, 39, 78, 117, 156, 194, 233, 272};  // pixels, by size step
    for (int step = 0; step <= 7; ++step) {
        SCOPED_TRACE(step);
        f.scroll_bar.setValue(step);
        const QSize wanted = {243 + 12 * step, 393 + wellGrowth[step]};
        EXPECT_EQ(client()->size(), wanted);
        EXPECT_EQ(window->size(), wanted + QSize(0, menuBar));
        EXPECT_EQ(QSize(f.clientWidth(), f.clientHeight()), wanted);
        note(qPrintable(QString("main window, size %1").arg(step)), client()->size());
    }
}

TEST_F(WindowSizes, EveryDialogHasItsClientAreaAndNoMore) {
    for (const DialogCase& c : Dialogs) {
        SCOPED_TRACE(c.name);
        const Measured m = MeasureDialog(qt, c.open);
        EXPECT_EQ(m.client, c.client);
        EXPECT_EQ(m.window, c.client);
        note(c.name, m.client);
    }
}

// A window placed through its outer position lands where the game put it, in the same twips
// as its size: centred dialogs stay centred at every dpi.
TEST_F(WindowSizes, ADialogStandsCentredOnTheMainWindow) {
    const QPoint centre = window->frameGeometry().center();
    for (const DialogCase& c : Dialogs) {
        SCOPED_TRACE(c.name);
        QPoint at;
        QTimer::singleShot(0, [&] {
            auto* dialog = dynamic_cast<DialogWindow*>(QApplication::activeModalWidget());
            if (!dialog) return;
            if (QTest::qWaitForWindowExposed(dialog)) at = dialog->frameGeometry().center();
            dialog->view().form().unload();
        });
        c.open();
        EXPECT_LE((at - centre).manhattanLength(), 2) << at.x() << "," << at.y();
    }
}

// The same on a real X server, at the default dpi and at three others.
TEST(WindowSizesOnXvfb, EveryWindowHasItsClientAreaAtEveryDpi) {
    if (!XvfbInstalled()) GTEST_SKIP() << "Xvfb is not installed";
    for (const char* dpi : {"", "100", "120", "144"}) {
        SCOPED_TRACE(dpi);
        QTemporaryDir config;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_CONFIG_HOME", config.path());
        env.remove("QT_FONT_DPI");
        env.remove("VULMEK_EXPECT_DPI");
        if (*dpi) {
            env.insert("QT_ENABLE_HIGHDPI_SCALING", "0");
            env.insert("QT_FONT_DPI", dpi);
            env.insert("VULMEK_EXPECT_DPI", dpi);
        }
        EXPECT_EQ(RunChildOnXvfb("--window-sizes-child", OutputFolder(), env), 0);
    }
}
