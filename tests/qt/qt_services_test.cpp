// The services of the Qt backend: timers, the event pump, modal windows, message and input
// boxes, the screen and the clock.
#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QtTest/QTest>
#include <functional>

#include "display/layout.h"
#include "tests/qt/qt_fixture.h"

// Adds nothing to the fixture; the separate name puts these tests in a suite of their own.
class QtServicesTest : public QtWindowTest {};

TEST_F(QtServicesTest, MessageBoxesShowTheirStyleAndAnswerOneOrTwo) {
    struct Seen {
        QString title, cancelText;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        bool cancelIsDefault = false;
        int buttons = 0;
    } seen;
    // MsgBox blocks until it is answered, so the box is inspected from inside its own event loop.
    // Every field of seen is written anew for each box, so the checks after a call speak of that
    // box alone.
    auto look = [&seen](QWidget* w, QMessageBox::StandardButton press) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        seen.title = box->windowTitle();
        seen.icon = box->icon();
        seen.buttons = int(box->buttons().size());
        QAbstractButton* cancel = box->button(QMessageBox::Cancel);
        seen.cancelText = cancel ? cancel->text() : QString();
        seen.cancelIsDefault = cancel && box->defaultButton() == cancel;
        // The click must come last: it ends the box and lets MsgBox return with the matching
        // answer.
        box->button(press)->click();
    };

    WhenModalOpens([&](QWidget& w) { look(&w, QMessageBox::Cancel); });
    // 289 is 256 more than the 33 used below. Both show OK and Cancel; the extra 256 makes Cancel
    // the default button.
    EXPECT_EQ(qt.MsgBox("プレイ中ですが、リセットしますか？", 289, "VULMEK"), MsgResultCancel);
    EXPECT_EQ(seen.title, "VULMEK");
    EXPECT_EQ(seen.icon, QMessageBox::Question);
    EXPECT_EQ(seen.cancelText, "キャンセル");
    EXPECT_TRUE(seen.cancelIsDefault);

    WhenModalOpens([&](QWidget& w) { look(&w, QMessageBox::Ok); });
    EXPECT_EQ(qt.MsgBox("File 1 の内容を開きますか？", 33, "VULMEK"), MsgResultOk);
    EXPECT_FALSE(seen.cancelIsDefault);
    EXPECT_EQ(seen.buttons, 2);

    WhenModalOpens([&](QWidget& w) { look(&w, QMessageBox::Ok); });
    EXPECT_EQ(qt.MsgBox("ERROR !!\r\nデータを書き込むことができません。", 48, "VULMEK"),
              MsgResultOk);
    // Style 48 asks for the warning icon and OK alone, so there is no Cancel button to look up and
    // cancelText stays empty.
    EXPECT_EQ(seen.icon, QMessageBox::Warning);
    EXPECT_EQ(seen.buttons, 1);
}

TEST_F(QtServicesTest, TheInputBoxGivesTheTextOrNothingWhenCancelled) {
    WhenModalOpens([](QWidget& modal) {
        auto* dialog = qobject_cast<QInputDialog*>(&modal);
        ASSERT_NE(dialog, nullptr);
        dialog->setTextValue("たろう");
        dialog->accept();
    });
    EXPECT_EQ(qt.InputBox("名前を入力して下さい", "VULMEK", ""), "たろう");
    // The cancelled prompt was offered "x" as its text, and still the result is empty rather than
    // that default.
    WhenModalOpens([](QWidget& w) { qobject_cast<QDialog*>(&w)->reject(); });
    EXPECT_EQ(qt.InputBox("名前を入力して下さい", "VULMEK", "x"), "");
}

TEST_F(QtServicesTest, AOneShotTimerTicksOnceOnARealTimer) {
    f.Timer2.setInterval(5);
    f.Timer2.setEnabled(true);
    // Timer2 keeps the tick handler it already has, as this test sets none. The limit of 1000
    // passes bounds the loop if the timer never switches itself off.
    for (int i = 0; i < 1000 && f.Timer2.enabled(); ++i)
        qt.WaitForEvents();
    EXPECT_FALSE(f.Timer2.enabled());  // its own tick switched it off
}

TEST_F(QtServicesTest, AModalWindowReturnsWhenUnloadedWhileTheMainTimersTick) {
    Form dialog("FormT");
    CommandButton ok("OK_btn");
    dialog.add(ok);
    dialog.closeBox = false;
    dialog.setClientSize(200, 100);
    // The order is width, height, left, top: a button of 80 by 24 at (10, 60).
    SetBounds(ok, 80, 24, 10, 60);
    ok.setCaption("OK");
    ok.onClick = [&] { dialog.unload(); };

    int ticks = 0;
    QSize client;
    bool escapeClosed = false;
    // showModal below does not return until the dialog is unloaded, so everything done to the open
    // dialog happens in this tick. The third tick acts; the others only count, which shows that
    // the main window's timers go on under a modal window.
    f.Timer3.onTick = [&] {
        if (++ticks != 3) return;
        // Read now, because the dialog has no window any more once it is unloaded.
        client = qt.clientOf(dialog)->size();
        // With closeBox off, Escape must leave the dialog loaded; only the button's click below
        // may end it.
        QTest::keyClick(qt.windowOf(dialog), Qt::Key_Escape);
        escapeClosed = !dialog.isLoaded();
        qobject_cast<QPushButton*>(qt.widgetOf(ok))->click();
    };
    f.Timer3.setInterval(5);
    f.Timer3.setEnabled(true);
    qt.showModal(dialog);
    EXPECT_GE(ticks, 3);
    EXPECT_EQ(client, QSize(200, 100));
    EXPECT_FALSE(escapeClosed);
    EXPECT_FALSE(dialog.isLoaded());
    EXPECT_EQ(qt.windowOf(dialog), nullptr);
    // The button object outlives its widget, so it must no longer point at an observer when the
    // window is gone.
    EXPECT_EQ(ok.observer, nullptr);
    // The tick handler refers to locals of this test while the form lives on after them, so the
    // timer is stopped before they go.
    f.Timer3.setEnabled(false);
}

TEST_F(QtServicesTest, ScreenMetricsAndClockText) {
    // A twip is 1/1440 inch: at 96 dpi a pixel is 1440 / 96 = 15 twips.
    EXPECT_FLOAT_EQ(qt.twipsPerPixelX(), 1440.0f / float(window->logicalDpiX()));
    EXPECT_GT(qt.screenWidthTwips(), 0);
    // The locale's short date, then one blank (the time is checked with the date's text).
    const QString today = QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
    EXPECT_TRUE(QString::fromStdString(qt.nowText()).startsWith(today + ' ')) << qt.nowText();
}

TEST_F(QtServicesTest, MusicAndEffectsGoToTheSoundDevice) {
    EXPECT_EQ(qt.mciSendString("status bgm mode", nullptr, 0), 0);
    qt.sndPlaySound("/game/rotation.wav", SND_ASYNC | SND_NODEFAULT);
    // Whole lists are compared, so a doubled or misdirected call would fail too. The recorder does
    // not keep the flags.
    EXPECT_EQ(sound->commands, std::vector<std::string>{"status bgm mode"});
    EXPECT_EQ(sound->waves, std::vector<std::string>{"/game/rotation.wav"});
}

TEST_F(QtServicesTest, APromptBrokenByACarriageReturnShowsOnTwoLines) {
    QString label;
    WhenModalOpens([&](QWidget& modal) {
        auto* dialog = qobject_cast<QInputDialog*>(&modal);
        ASSERT_NE(dialog, nullptr);
        label = dialog->labelText();
        dialog->reject();
    });
    qt.InputBox("ノーマル型 第 1 位 にランキングされました。\r名前を入力して下さい。", "名前の入力", "");
    // The lone carriage return has become a line feed, at which a Qt label breaks its text.
    EXPECT_EQ(label, QString::fromUtf8("ノーマル型 第 1 位 にランキングされました。\n名前を入力して下さい。"));
}
