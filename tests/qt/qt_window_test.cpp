/*
 * Drives the main window with key, mouse, menu and focus events and checks that the form's
 * controls, the session and the Qt widgets agree afterwards. Changes are tried in both directions:
 * some tests set a property on a control and look at its widget, others act on the widget or menu
 * action and look at the control or session. widget() and qt.actionOf() lead from a form object to
 * its Qt counterpart. Ordinary input goes through QTest, while SendKey and SendMouse build events
 * whose flags must be exact. The fixture is made anew for each test, so a test may resize or close
 * the window without restoring it.
 */
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLibraryInfo>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QtTest/QTest>
#include <algorithm>

#include "display/layout.h"
#include "engine/game_session.h"
#include "tests/qt/qt_fixture.h"

namespace {

// The key events that reached a control, as (code, down) pairs.
struct KeyLog {
    std::vector<std::pair<int, bool>> keys;
    // Takes the place of the control's own key handlers, so the keys are recorded but not acted
    // on. The handlers keep a pointer to this log, which must therefore live as long as keys can
    // arrive.
    void attach(Control& c) {
        c.onKeyDown = [this](std::int16_t k, std::int16_t) { keys.push_back({k, true}); };
        c.onKeyUp = [this](std::int16_t k, std::int16_t) { keys.push_back({k, false}); };
    }
};

// Lets a test set the auto-repeat flag itself. sendEvent delivers before it returns, so the event
// can live on the stack.
void SendKey(QWidget* w, QEvent::Type type, int key, bool autoRepeat) {
    QKeyEvent e(type, key, Qt::NoModifier, QString(), autoRepeat);
    QApplication::sendEvent(w, &e);
}

// button is the one that changed and held is the state after the event, as Qt reports it: a press
// includes its own button in held, a release does not. The point is relative to the widget, border
// included.
void SendMouse(QWidget* w, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held,
               QPoint at) {
    QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

}  // namespace

TEST_F(QtWindowTest, TheClientAreaIsExactlyTheLaidOutSizeAndFixed) {
    EXPECT_EQ(client()->size(), QSize(243, 393));
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(window->windowTitle(), "VULMEK");
    EXPECT_FALSE(window->windowIcon().isNull());
    // The outer size in twips counts the menu bar, so start-up can centre the window.
    EXPECT_EQ(f.outerHeight(), window->frameGeometry().height() * 15);

    session.screenSize = 7;
    // Writing session.screenSize alone moves nothing; the layout has to be run to apply it.
    LayoutMainWindow();
    EXPECT_EQ(client()->size(), QSize(327, 665));
    EXPECT_EQ(widget(f.main)->geometry(), QRect(0, 0, 208, 665));
    // 84 is the width gained since size 0 (327 - 243). Added to 167 it puts the label at 251, and
    // 251 + 75 = 326 still lies inside the client width of 327.
    EXPECT_EQ(widget(f.score_label)->geometry(), QRect(84 + 167, 371, 75, 22));
}

TEST_F(QtWindowTest, SizeShortcutsChangeTheSizeAndTheMenusFollow) {
    QAction* smaller = qt.actionOf(f.small_size);
    QAction* larger = qt.actionOf(f.large_size);
    // Size 0 is the smallest, so there is nothing smaller to choose.
    EXPECT_FALSE(smaller->isEnabled());
    QTest::keyClick(window, Qt::Key_F6);
    EXPECT_EQ(session.screenSize, 1);
    EXPECT_EQ(client()->size(), QSize(255, 432));
    EXPECT_TRUE(smaller->isEnabled());
    // Six more steps lead from size 1 to 7, the largest, where the larger item must turn itself
    // off.
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(window, Qt::Key_F6);
    EXPECT_EQ(session.screenSize, 7);
    EXPECT_FALSE(larger->isEnabled());
    QTest::keyClick(window, Qt::Key_F6);  // disabled: nothing
    EXPECT_EQ(session.screenSize, 7);
    QTest::keyClick(window, Qt::Key_F5);
    EXPECT_EQ(session.screenSize, 6);
    EXPECT_EQ(client()->size(), QSize(315, 626));
    EXPECT_TRUE(larger->isEnabled());
    // The scroll bar was not touched, yet it has to follow the size set by the shortcuts.
    EXPECT_EQ(qobject_cast<QScrollBar*>(widget(f.scroll_bar))->value(), 6);
    EXPECT_EQ(QApplication::focusWidget(), widget(f.main));
}

TEST_F(QtWindowTest, AClickOnTheScrollBarChangesTheSizeAndLeavesTheFocusOnTheWell) {
    // The focus is first put on another control; otherwise the checks at the end would pass even
    // if the click left the focus alone.
    f.re_button.setFocus();
    ASSERT_EQ(QApplication::focusWidget(), widget(f.re_button));
    QWidget* bar = widget(f.scroll_bar);
    // The point is 24 pixels above the bar's lower end, where one click moves the value by a
    // single step, from 0 to 1.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - 24));
    EXPECT_EQ(session.screenSize, 1);
    EXPECT_EQ(client()->size(), QSize(255, 432));
    // Both sides are checked: the control's own idea of the focus and the widget that Qt gives the
    // keys to.
    EXPECT_TRUE(f.main.hasFocus());
    EXPECT_EQ(QApplication::focusWidget(), widget(f.main));
}

TEST_F(QtWindowTest, KeysReachTheWellAsVirtualKeysWithOneKeyUpPerHeldKey) {
    KeyLog log;
    log.attach(f.main);
    QWidget* well = widget(f.main);
    QTest::keyClick(well, Qt::Key_Left);
    QTest::keyClick(well, Qt::Key_Space);
    // A held Down as X11 reports it: every repeat comes with a release of its own.
    SendKey(well, QEvent::KeyPress, Qt::Key_Down, false);
    SendKey(well, QEvent::KeyRelease, Qt::Key_Down, true);
    SendKey(well, QEvent::KeyPress, Qt::Key_Down, true);
    SendKey(well, QEvent::KeyRelease, Qt::Key_Down, true);
    SendKey(well, QEvent::KeyPress, Qt::Key_Down, true);
    SendKey(well, QEvent::KeyRelease, Qt::Key_Down, false);
    // Codes 37, 32 and 40 are the Windows virtual keys for left, space and down. The held key
    // gives one key down for the first press and one for each of the two repeats, but the two
    // releases marked as repeats are dropped, so a single key up follows the real release.
    const std::vector<std::pair<int, bool>> expected{{37, true},  {37, false}, {32, true},
                                                     {32, false}, {40, true},  {40, true},
                                                     {40, true},  {40, false}};
    EXPECT_EQ(log.keys, expected);
}

TEST_F(QtWindowTest, MouseButtonsMovesAndTheDoubleClickReachTheWell) {
    std::vector<std::string> events;
    // Returns a handler that notes its name, the button and the whole-pixel place. The name is
    // captured by value, since the handler is called long after record has returned; events is
    // shared by all of them.
    auto record = [&](const char* what) {
        return [&events, what](std::int16_t b, std::int16_t, float x, float y) {
            events.push_back(std::string(what) + " " + std::to_string(b) + " " +
                             std::to_string(int(x)) + "," + std::to_string(int(y)));
        };
    };
    f.main.onMouseDown = record("down");
    f.main.onMouseUp = record("up");
    f.main.onMouseMove = record("move");
    f.main.onDblClick = [&] { events.push_back("dblclick"); };
    QWidget* well = widget(f.main);
    const QPoint at(52, 62);  // 50, 60 inside the 2-pixel border
    SendMouse(well, QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, at);
    SendMouse(well, QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, at);
    SendMouse(well, QEvent::MouseButtonPress, Qt::MiddleButton, Qt::MiddleButton, at);
    // A move has no button of its own, so the handler gets the sum of those held: middle 4 plus
    // left 1 gives 5. Presses and releases give the one button that changed.
    SendMouse(well, QEvent::MouseMove, Qt::NoButton, Qt::MiddleButton | Qt::LeftButton, at);
    SendMouse(well, QEvent::MouseButtonRelease, Qt::MiddleButton, Qt::NoButton, at);
    // A double click as Qt delivers it to widgets: the second press comes as the double click.
    SendMouse(well, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, at);
    SendMouse(well, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, at);
    SendMouse(well, QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::LeftButton, at);
    SendMouse(well, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, at);
    // The places are 52 - 2 = 50 and 62 - 2 = 60, as the border is not counted. The second press
    // of the double click gives "dblclick" in place of a "down", but its release still gives an
    // "up".
    const std::vector<std::string> expected{"down 2 50,60", "up 2 50,60", "down 4 50,60",
                                            "move 5 50,60", "up 4 50,60", "down 1 50,60",
                                            "up 1 50,60",   "dblclick",   "up 1 50,60"};
    EXPECT_EQ(events, expected);
}

TEST_F(QtWindowTest, ARightPressOnThePreviewDoesNothingAndTheMiddleOneToggles) {
    QWidget* preview = widget(f.nextpic[0]);
    QTest::mouseClick(preview, Qt::RightButton, {}, QPoint(20, 20));
    EXPECT_EQ(session.nextHidden, 0);
    EXPECT_TRUE(qt.actionOf(f.next_visible)->isChecked());
    QTest::mouseClick(preview, Qt::MiddleButton, {}, QPoint(20, 20));
    // nextHidden and the menu's check mark are opposites: 1 in the session means an unchecked
    // item.
    EXPECT_EQ(session.nextHidden, 1);
    EXPECT_FALSE(qt.actionOf(f.next_visible)->isChecked());
    // The clicks landed on the preview, yet the keys must still go to the well.
    EXPECT_EQ(QApplication::focusWidget(), widget(f.main));
}

TEST_F(QtWindowTest, TheModeMenuSelectsTheOptionButtonAndGivesItTheFocus) {
    qt.actionOf(f.clear_m)->trigger();
    auto* clear = qobject_cast<QRadioButton*>(widget(f.clear_mode));
    auto* normal = qobject_cast<QRadioButton*>(widget(f.normal_mode));
    EXPECT_TRUE(clear->isChecked());
    EXPECT_FALSE(normal->isChecked());
    EXPECT_TRUE(qt.actionOf(f.clear_m)->isChecked());
    EXPECT_FALSE(qt.actionOf(f.normal_m)->isChecked());
    // Unlike the size commands, which leave the focus on the well, choosing a mode moves it to the
    // option button.
    EXPECT_EQ(QApplication::focusWidget(), clear);
    // A click on the other option button selects it through the control.
    normal->click();
    // This time no menu item was triggered: the click has to travel from the widget through the
    // control to the session and from there to the menu's mark.
    EXPECT_EQ(session.gameMode, ModeNormal);
    EXPECT_FALSE(clear->isChecked());
    EXPECT_TRUE(qt.actionOf(f.normal_m)->isChecked());
}

TEST_F(QtWindowTest, MenusCarryTheirCaptionsAccessKeysShortcutsAndChecks) {
    // The letter after the ampersand is the access key, pressed together with Alt.
    EXPECT_EQ(qt.actionOf(f.game)->text(), "ゲーム(&G)");
    EXPECT_EQ(qt.actionOf(f.help)->text(), "ヘルプ(&H)");
    const std::pair<MenuItem*, const char*> shortcuts[] = {
        {&f.start, "F1"},       {&f.reset, "F2"},      {&f.profile_view, "F3"},
        {&f.change_view, "F4"}, {&f.small_size, "F5"}, {&f.large_size, "F6"}};
    for (const auto& [item, key] : shortcuts) {
        EXPECT_EQ(qt.actionOf(*item)->shortcut(), QKeySequence(key)) << item->name();
    }
    EXPECT_TRUE(qt.actionOf(f.bo1)->isSeparator());
    EXPECT_TRUE(qt.actionOf(f.snd_MIDI)->isChecked());
    // While its mode is not the chosen one, the item is not even checkable, so the menu has no
    // empty check mark beside it. After the mode is chosen it must report itself checked.
    EXPECT_FALSE(qt.actionOf(f.clear_m)->isCheckable());
    EXPECT_FALSE(qt.actionOf(f.save)->isEnabled());
    // The item is disabled at the start but already has its submenu.
    EXPECT_NE(qt.actionOf(f.save)->menu(), nullptr);
    qt.actionOf(f.mouse_ctrl)->trigger();
    // The session stores the opposite of the check mark: mouseOff is 1 once the item is unchecked.
    EXPECT_EQ(session.mouseOff, 1);
    EXPECT_FALSE(qt.actionOf(f.mouse_ctrl)->isChecked());
}

TEST_F(QtWindowTest, AltWithTheAccessKeyOpensItsMenu) {
    QTest::keyClick(window, Qt::Key_H, Qt::AltModifier);
    EXPECT_EQ(QApplication::activePopupWidget(), qt.actionOf(f.help)->menu());
    // An open popup would go on taking the input, so it is closed here. The check above does not
    // end the test when it fails, hence the test for null.
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
}

TEST_F(QtWindowTest, ControlPropertiesShowInTheirWidgets) {
    f.s_button.setCaption("一時停止");
    f.pro_button.setEnabled(true);
    f.lblPause.setVisible(false);
    f.score_label.setCaption("1234567");
    EXPECT_EQ(qobject_cast<QPushButton*>(widget(f.s_button))->text(), "一時停止");
    EXPECT_TRUE(widget(f.pro_button)->isEnabled());
    EXPECT_FALSE(widget(f.lblPause)->isVisible());
    auto* score = qobject_cast<QLabel*>(widget(f.score_label));
    EXPECT_EQ(score->text(), "1234567");
    EXPECT_TRUE(score->alignment() & Qt::AlignRight);
    // Seven digits must fit into the label's 75 pixels less 2, or the score would be cut off.
    EXPECT_LE(QFontMetrics(score->font()).horizontalAdvance(score->text()), 75 - 2);
    // The banners stand inside the well picture's border.
    EXPECT_EQ(widget(f.g_o0)->parentWidget(), widget(f.main));
    // The banner is a child of the well, so its place counts from the well's outer corner: the
    // border's 2 pixels are added to its own left 0 and top 171.
    EXPECT_EQ(widget(f.g_o0)->geometry(), QRect(2, 171 + 2, 124, 25));
    // Inside the frame the places are in twips.
    SetBounds(f.normal_mode, 81 * 15, 12 * 15, 8 * 15, 16 * 15);
    // SetBounds takes width, height, left, top, while QRect begins with left and top. Each value
    // is divided by 15: a left of 120 twips becomes 8 pixels.
    EXPECT_EQ(widget(f.normal_mode)->geometry(), QRect(8, 16, 81, 12));
}

TEST_F(QtWindowTest, AFrameShowsItsCaptionOnTheScreenAndWhenDrawnHidden) {
    auto* frame = qobject_cast<QGroupBox*>(widget(f.mode_frame));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->title(), "GAME MODE");
    // Kept as the reference picture: later the same caption, set while the frame is hidden, must
    // give exactly these pixels.
    const QImage gameMode = frame->grab().toImage();
    f.mode_frame.setCaption("MODE");
    EXPECT_EQ(frame->title(), "MODE");  // at once while on the screen
    // The title property alone would not prove that the new caption is painted, so the pictures
    // are compared as well.
    EXPECT_NE(frame->grab().toImage(), gameMode);

    f.mode_frame.setVisible(false);
    f.mode_frame.setCaption("GAME MODE");
    EXPECT_EQ(frame->grab().toImage(), gameMode);  // drawn hidden: the caption it has now
    // Changed once more while hidden, so that showing the frame has to bring out the latest
    // caption and not an earlier one.
    f.mode_frame.setCaption("KIND");
    f.mode_frame.setVisible(true);
    EXPECT_EQ(frame->title(), "KIND");
}

TEST_F(QtWindowTest, JapaneseFacesAreMappedToInstalledFontsThatHoldTheCaptions) {
    const std::pair<Control*, const char*> faces[] = {
        {&f.g_o0, "IPAexMincho"}, {&f.s_button, "IPAexGothic"}, {&f.normal_mode, "IPAexGothic"}};
    for (const auto& [control, face] : faces) {
        const QFont font = widget(*control)->font();
        // QFontInfo tells which font is really used, while QFont would only repeat the one asked
        // for. A missing IPAex font therefore fails here.
        EXPECT_EQ(QFontInfo(font).family(), face) << control->name();
    }
    EXPECT_TRUE(QFontInfo(widget(f.g_o0)->font()).bold());
    EXPECT_TRUE(QFontInfo(widget(f.g_o0)->font()).italic());
    // One font's metrics serve for all the captions below; the loop above has shown that the start
    // button and the normal mode option resolve to the same face.
    const QFontMetrics metrics(widget(f.s_button)->font());
    for (const Control* c :
         std::initializer_list<const Control*>{&f.s_button, &f.re_button, &f.pro_button,
                                               &f.rot_button, &f.normal_mode, &f.clear_mode}) {
        // The captions are checked one QChar at a time, so a failure names the control and the
        // code of the character that its font lacks.
        for (const QChar ch : QString::fromStdString(c->caption())) {
            EXPECT_TRUE(metrics.inFont(ch)) << c->name() << " lacks " << int(ch.unicode());
        }
    }
}

// The menu bar is made with the plugin folders out of sight; they must all be back, and the
// image plugins found in them, once the window stands.
TEST_F(QtWindowTest, ThePluginFoldersAndTheImagePluginsAreThereOnceTheWindowIsMade) {
    const QString plugins = QLibraryInfo::path(QLibraryInfo::PluginsPath);
    EXPECT_TRUE(QCoreApplication::libraryPaths().contains(plugins));
    // GIF and ICO support comes from plugins, so the list shows whether their folder was searched
    // with success.
    const QList<QByteArray> formats = QImageReader::supportedImageFormats();
    EXPECT_TRUE(formats.contains("gif"));
    EXPECT_TRUE(formats.contains("ico"));
    // A picture the plugins read still reads, one of our own written with the same plugin.
    QBuffer file;
    file.open(QIODevice::ReadWrite);
    QImage dot(2, 2, QImage::Format_RGB32);
    dot.fill(Qt::red);
    ASSERT_TRUE(dot.save(&file, "ico"));
    // Saving left the position at the end of the buffer; without going back the reader would find
    // no data.
    file.seek(0);
    QImageReader reader(&file);
    // No format was given to the reader, so it has to recognise the picture by its content.
    EXPECT_EQ(reader.format(), "ico");
    // Opaque red: the picture has no transparency, so the alpha byte reads FF.
    EXPECT_EQ(reader.read().pixel(1, 1), 0xFFFF0000u);
}

TEST_F(QtWindowTest, ARefreshShowsWhatWasDrawnOnThePicture) {
    f.main.image.fill(0x204080);
    QWidget* well = widget(f.main);
    // Drawing on the picture must not show by itself. The pixel read back would carry a full alpha
    // byte, which turns 0x204080 into 0xFF204080.
    EXPECT_NE(well->grab().toImage().pixel(60, 60), 0xFF204080u);  // not refreshed yet
    f.main.refresh();
    EXPECT_EQ(well->grab().toImage().pixel(60, 60), 0xFF204080u);
}

TEST_F(QtWindowTest, FocusMovesBothWays) {
    f.re_button.setFocus();
    EXPECT_EQ(QApplication::focusWidget(), widget(f.re_button));
    // The other direction: here Qt moves the focus first, and the form has to learn of it and pass
    // it on to the well.
    widget(f.title0)->setFocus(Qt::MouseFocusReason);  // the logo hands the focus back
    EXPECT_TRUE(f.main.hasFocus());
    EXPECT_EQ(QApplication::focusWidget(), widget(f.main));
}

TEST_F(QtWindowTest, TheUnloadHandlerDecidesWhetherTheWindowCloses) {
    // Replaces the form's own handler, so that only the cancel flag decides. The refused close is
    // tried first, because an accepted one ends the window for good.
    f.onUnload = [](bool& cancel) { cancel = true; };
    window->close();
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(qt.quitting());
    // A handler that leaves the flag alone lets the close go through: the form is unloaded and the
    // platform begins to quit.
    f.onUnload = [](bool&) {};
    window->close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(f.isLoaded());
    EXPECT_TRUE(qt.quitting());
}
