// A window manager's close button on the modal windows. The game's dialogs have no close box,
// but a window manager may draw one anyway: a close request does what the dialog's "OK"
// does (the game resumes, the well gets the focus back), and a message box or the input box
// takes it as Cancel. Offscreen the request is a close event; under a private Xvfb it is the
// WM_DELETE_WINDOW message a window manager sends, from a connection of its own.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "engine/game_session.h"
#include "platform/qt/form_window.h"
#include "shell/info_dialog.h"
#include "tests/qt/qt_fixture.h"

namespace {

// Should a close request leave the window open, it is closed anyway after a while, so that a
// failing run does not hang.
void CloseLaterIfStillOpen(QWidget& modal) {
    QTimer::singleShot(5000, &modal, [&modal] {
        if (auto* d = dynamic_cast<DialogWindow*>(&modal)) {
            d->view().form().unload();
        } else {
            modal.hide();
        }
    });
}

void SendCloseEvent(QWidget& window) {
    QCloseEvent e;
    QApplication::sendEvent(&window, &e);
}

// What a window manager sends when its close button is clicked.
bool SendDeleteWindow(WId window) {
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return false;
    }
    auto atom = [c](const char* name) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            c, xcb_intern_atom(c, 0, std::uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t a = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return a;
    };
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = xcb_window_t(window);
    message.type = atom("WM_PROTOCOLS");
    message.data.data32[0] = atom("WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(c, 0, xcb_window_t(window), XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&message));
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));  // delivered
    xcb_disconnect(c);
    return true;
}

struct MenuCase {
    const char* name;
    MenuItem Form1::*item;
};

// The dialogs the menus open during a game.
const MenuCase DuringAGame[] = {
    {"ranking", &Form1::ranking},
    {"help", &Form1::explain},
    {"version box", &Form1::version},
};

// A clear-mode game whose next landing clears the level: the card comes up on its own.
void ClearLevelAtNextLanding(Form1& f) {
    session.grayLeft = 0;
    f.Timer1.setInterval(20);  // the block lands soon
}

}  // namespace

class DialogCloseTest : public QtWindowTest {
protected:
    void startGame() {
        QTest::keyClick(window, Qt::Key_F1);
        ASSERT_EQ(session.gameState, GamePlaying);
    }
    // Opens the dialog through the menu and sends it a close event once it is open; true when
    // that closed it.
    bool closeRequestCloses(MenuItem& item) {
        bool closed = false;
        WhenModalOpens([&closed](QWidget& modal) {
            auto& d = dynamic_cast<DialogWindow&>(modal);
            EXPECT_FALSE(form1().Timer1.enabled()) << "the fall clock runs behind the dialog";
            SendCloseEvent(d);
            closed = !d.view().form().isLoaded();
            if (!closed) d.view().form().unload();
        });
        qt.actionOf(item)->trigger();
        return closed;
    }
    // The control has it, and its widget is the one the main window gives the keys to.
    bool wellHasFocus() const {
        return f.main.hasFocus() && window->focusWidget() == widget(f.main);
    }
};

TEST_F(DialogCloseTest, ACloseRequestOnADialogDuringAGameActsAsItsOkButton) {
    startGame();
    for (const MenuCase& c : DuringAGame) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(closeRequestCloses(f.*c.item));
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_EQ(session.gameState, GamePlaying);
        EXPECT_TRUE(f.Timer1.enabled());
        EXPECT_TRUE(wellHasFocus());
    }
}

TEST_F(DialogCloseTest, ACloseRequestWhilePausedLeavesTheGamePaused) {
    startGame();
    QTest::keyClick(window, Qt::Key_F1);
    ASSERT_EQ(session.gameState, GamePaused);
    EXPECT_TRUE(closeRequestCloses(f.ranking));
    EXPECT_EQ(session.gameState, GamePaused);
    EXPECT_FALSE(f.Timer1.enabled());
}

// Its OK starts the session afresh from the chosen block types.
TEST_F(DialogCloseTest, ACloseRequestOnTheOptionsWindowActsAsItsOkButton) {
    session.nextBlockType = -1;
    EXPECT_TRUE(closeRequestCloses(f.option));
    EXPECT_GE(session.nextBlockType, 0);
    EXPECT_TRUE(wellHasFocus());
}

TEST_F(DialogCloseTest, ACloseRequestOnTheLevelClearCardGoesOnToTheNextLevel) {
    f.clear_mode.click();
    startGame();
    bool closed = false;
    WhenModalOpens([&closed](QWidget& modal) {
        auto& d = dynamic_cast<DialogWindow&>(modal);
        SendCloseEvent(d);
        closed = !d.view().form().isLoaded();
        if (!closed) d.view().form().unload();
    });
    ClearLevelAtNextLanding(f);
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed; }, 10000));
    EXPECT_EQ(session.level, 1);
    EXPECT_EQ(session.gameState, GamePlaying);
    EXPECT_TRUE(f.Timer1.enabled());
}

TEST_F(DialogCloseTest, AMessageBoxOrTheInputBoxTakesACloseRequestAsCancel) {
    struct Case {
        int style;
        int answer;
    };
    for (const Case c : {Case{MsgOkCancelQuestion, MsgResultCancel},
                         Case{MsgOkCancelQuestionDefCancel, MsgResultCancel},
                         Case{MsgOkExclamation, MsgResultOk}}) {
        WhenModalOpens([](QWidget& box) { SendCloseEvent(box); });
        EXPECT_EQ(qt.MsgBox("?", c.style, "VULMEK"), c.answer) << c.style;
    }
    WhenModalOpens([](QWidget& prompt) {
        QTest::keyClicks(prompt.focusWidget(), "NAME");
        SendCloseEvent(prompt);
    });
    EXPECT_EQ(qt.InputBox("?", "VULMEK", "NO NAME"), "");
}

// --- under Xvfb

namespace {

bool Check(bool ok, const std::string& what) {
    if (!ok) std::fprintf(stderr, "close check failed: %s\n", what.c_str());
    return ok;
}

// Opens a modal window with `open` (or waits for one that comes up by itself when `open` is
// empty) and sends it WM_DELETE_WINDOW once it is on the screen; true when it then closed.
bool ClosedByWindowManager(const std::function<void()>& open) {
    bool sent = false, closed = false;
    WhenModalOpens([&](QWidget& modal) {
        if (!QTest::qWaitForWindowExposed(&modal)) return;
        CloseLaterIfStillOpen(modal);
        sent = SendDeleteWindow(modal.winId());
        QPointer<QWidget> watched(&modal);
        closed = QTest::qWaitFor([&] { return !watched || !watched->isVisible(); }, 3000);
    });
    if (open) {
        open();
    } else if (!QTest::qWaitFor([&] { return sent; }, 10000)) {
        return false;
    }
    const bool gone = QTest::qWaitFor([&] { return !QApplication::activeModalWidget(); }, 6000);
    return sent && closed && gone;
}

// The game runs on: the fall clock is on again and moves the falling block down.
bool BlockFallsAgain() {
    const std::int16_t z = session.cubeZ[0];
    return session.gameState == GamePlaying && form1().Timer1.enabled() &&
           QTest::qWaitFor([&] { return session.cubeZ[0] < z; }, 5000);
}

}  // namespace

int RunCloseChild(const char*) {
    QtPlatform qt;
    QWidget* window = StartLikeAPlayer(qt);
    if (!window) return 2;
    Form1& f = form1();
    auto choose = [&qt](MenuItem& item) { return [&qt, &item] { qt.actionOf(item)->trigger(); }; };
    bool ok = Check(QTest::qWaitForWindowActive(window), "the main window is active");

    ok &= Check(ClosedByWindowManager(choose(f.option)), "options window closed");
    ok &= Check(f.main.hasFocus(), "the well has the focus after the options window");

    // A clear-mode game whose first landing clears the level: the card comes up by itself.
    f.clear_mode.click();
    f.s_button.click();
    ok &= Check(session.gameState == GamePlaying, "a game runs");
    ClearLevelAtNextLanding(f);
    ok &= Check(ClosedByWindowManager({}), "level-clear card closed");
    ok &= Check(session.level == 1, "the next level");
    ok &= Check(BlockFallsAgain(), "the game runs on after the level-clear card");

    for (const MenuCase& c : DuringAGame) {
        ok &= Check(ClosedByWindowManager(choose(f.*c.item)), std::string(c.name) + " closed");
        ok &= Check(f.main.hasFocus(), std::string("the well has the focus after ") + c.name);
        ok &= Check(BlockFallsAgain(), std::string("the game runs on after ") + c.name);
    }
    // The reset question takes it as Cancel, and the game goes on.
    ok &= Check(ClosedByWindowManager(choose(f.reset)), "reset question closed");
    ok &= Check(BlockFallsAgain(), "the game runs on after the reset question");
    std::string name = "unanswered";
    ok &= Check(ClosedByWindowManager([&] { name = qt.InputBox("?", "VULMEK", "NO NAME"); }),
                "input box closed");
    ok &= Check(name.empty(), "the input box answers nothing");
    qt.closeWindows();
    return ok ? 0 : 3;
}

TEST(DialogCloseOnXvfb, TheWindowManagersCloseButtonOnEachDialogDuringAGame) {
    if (!XvfbInstalled()) GTEST_SKIP() << "Xvfb is not installed";
    QTemporaryDir config;  // a first run: no stored options
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", config.path());
    EXPECT_EQ(RunChildOnXvfb("--close-child", OutputFolder(), env), 0);
}
