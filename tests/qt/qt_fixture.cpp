/*
 * Builds the window the Qt tests run against: a fresh session laid out at its starting size, shown
 * and active before a test body begins, and closed after it.
 */
#include "tests/qt/qt_fixture.h"

#include <QtTest/QTest>

#include "display/layout.h"
#include "engine/game_session.h"
#include "shell/startup.h"

void PrepareFirstRunWindow() {
    session = GameSession{};
    for (int type = 0; type < BlockTypeCount; ++type) {
        session.blockEnabled[type] = (type <= 4 || type >= 8) ? 1 : 0;
    }
    LayoutMainWindow();
    ClearGameSession();
}

QtWindowTest::QtWindowTest()
    : qt([this] {
          auto device = std::make_unique<RecordedSound>();
          // The raw pointer is taken before ownership moves to qt. The sound member is declared
          // ahead of qt, so its null initializer has already run and cannot overwrite this value.
          sound = device.get();
          return device;
      }()),
      f((RecreateForm1(), form1())) {
    qt.loadTranslations();
    PrepareFirstRunWindow();
    qt.showForm(f);
    window = qt.windowOf(f);
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
}

QtWindowTest::~QtWindowTest() {
    qt.closeWindows();
}

QWidget* StartLikeAPlayer(QtPlatform& qt) {
    qt.loadTranslations();
    RecreateForm1();
    qt.createWindow(form1());
    Main();
    QWidget* window = qt.windowOf(form1());
    return window && QTest::qWaitForWindowExposed(window) ? window : nullptr;
}
