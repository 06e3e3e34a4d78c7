// The modal windows on the real backend, opened as a player opens them from the main window:
// their size and place, keys on their buttons, what they print and draw, and that each
// opening builds and drops its widgets.
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <QtTest/QTest>
#include <functional>

#include "engine/game_session.h"
#include "help/help_window.h"
#include "options/options_window.h"
#include "platform/qt/control_widgets.h"
#include "platform/qt/form_window.h"
#include "records/ranking_window.h"
#include "resources/help_texts.h"
#include "shell/info_dialog.h"
#include "tests/qt/qt_fixture.h"

namespace {

// Plays the user of the next modal window once it is open. Should the play leave it open,
// the window is closed anyway, so that a failing test does not hang.
void WhenDialogOpens(std::function<void(DialogWindow&, Form&)> play) {
    QTimer::singleShot(0, [play] {
        auto* dialog = dynamic_cast<DialogWindow*>(QApplication::activeModalWidget());
        if (!dialog) {
            WhenDialogOpens(play);
            return;
        }
        Form& form = dialog->view().form();
        play(*dialog, form);
        if (form.isLoaded()) {
            ADD_FAILURE() << form.name() << " is still open";
            form.unload();
        }
    });
}

Control* Named(const Form& form, const std::string& name) {
    for (Control* c : form.controls) {
        if (c->name() == name) return c;
    }
    return nullptr;
}

// The picture of the client area as it shows now, controls included.
QImage ClientPicture(QtPlatform& qt, const Form& form) {
    return qt.clientOf(form)->grab().toImage();
}

bool HasColourOtherThan(const QImage& image, const QRect& area, QRgb background) {
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.valid(x, y) && (image.pixel(x, y) & 0xFFFFFF) != (background & 0xFFFFFF))
                return true;
        }
    }
    return false;
}

struct DialogCase {
    const char* title;
    MenuItem Form1::*item;  // the menu item that opens it
    int clientWidth, clientHeight;
    const char* okButton;
    bool spaceIgnored;  // the OK button swallows Space (and the input method's key)
};

const DialogCase Cases[] = {
    {"バージョン情報", &Form1::version, 260, 245, "OK_btn", true},
    {"VULMEKのヘルプ", &Form1::explain, 416, 216, "but_hlp(5)", false},
    {"成績表", &Form1::ranking, 537, 176, "OKS", true},
    {"オプション", &Form1::option, 329, 417, "ok_button", true},
};

}  // namespace

class QtDialogsTest : public QtWindowTest {
protected:
    // Opens the window through the menu item's action, as the player's click does.
    void choose(MenuItem& item) { qt.actionOf(item)->trigger(); }
};

// Each window twice in a row: the second opening makes new widgets for a new form, and the
// first one's are gone.
TEST_F(QtDialogsTest, EachWindowHasItsSizeNoCloseBoxAndEscapeDoesNotCloseIt) {
    for (const DialogCase& c : Cases) {
        SCOPED_TRACE(c.title);
        for (int opening = 0; opening < 2; ++opening) {
            bool seen = false;
            WhenDialogOpens([&](DialogWindow& d, Form& form) {
                seen = true;
                EXPECT_EQ(d.windowTitle(), QString::fromUtf8(c.title));
                EXPECT_EQ(qt.clientOf(form)->size(), QSize(c.clientWidth, c.clientHeight));
                EXPECT_FALSE(d.windowFlags() & Qt::WindowCloseButtonHint);
                EXPECT_FALSE(d.windowFlags() & Qt::WindowMinimizeButtonHint);
                EXPECT_FALSE(d.windowFlags() & Qt::WindowMaximizeButtonHint);

                // (A window manager's close request acts as OK: dialog_close_test.cpp.)
                QTest::keyClick(&d, Qt::Key_Escape);
                EXPECT_TRUE(form.isLoaded());
                EXPECT_TRUE(d.isVisible());

                auto* ok = static_cast<QPushButton*>(qt.widgetOf(*Named(form, c.okButton)));
                ASSERT_NE(ok, nullptr);
                ok->setFocus();
                if (c.spaceIgnored) {
                    QTest::keyClick(ok, Qt::Key_Space);
                    QTest::keyPress(ok, Qt::Key_Space);  // held: the key repeats
                    QTest::keyPress(ok, Qt::Key_Space);
                    QTest::keyRelease(ok, Qt::Key_Space);
                    EXPECT_TRUE(form.isLoaded()) << "Space pressed OK";
                    QTest::keyClick(ok, Qt::Key_Return);
                } else {
                    QTest::keyClick(ok, Qt::Key_Space);
                }
                EXPECT_FALSE(form.isLoaded());
            });
            choose(f.*c.item);
            EXPECT_TRUE(seen);
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        }
    }
}

TEST_F(QtDialogsTest, DialogsStandCentredOnTheMainWindow) {
    const QRect main = window->frameGeometry();
    for (const DialogCase& c : Cases) {
        SCOPED_TRACE(c.title);
        WhenDialogOpens([&](DialogWindow& d, Form& form) {
            const QPoint centre = d.frameGeometry().center();
            EXPECT_LE(std::abs(centre.x() - main.center().x()), 1);
            EXPECT_LE(std::abs(centre.y() - main.center().y()), 1);
            EXPECT_EQ(form.outerWidth(), d.frameGeometry().width() * WindowTwipsPerPixelX());
            form.unload();
        });
        choose(f.*c.item);
    }
}

TEST_F(QtDialogsTest, TheVersionBoxPrintsItsLinesAndSeparatorUnderTheLogo) {
    WhenDialogOpens([&](DialogWindow&, Form& form) {
        auto& w = static_cast<Form3&>(form);
        ASSERT_GE(w.printed.size(), 3u);
        // The print position moves by the height of the real face's line.
        EXPECT_EQ(w.printed[1].y - w.printed[0].y, qt.TextHeight(w.printed[0].font));
        const QImage picture = ClientPicture(qt, w);
        const QRgb gray = ToQColor(ColorLightGray).rgb();
        for (const PrintedText& line : w.printed) {
            SCOPED_TRACE(line.text);
            const QRect area(line.x, line.y, w.clientWidth() - line.x, qt.TextHeight(line.font));
            EXPECT_TRUE(HasColourOtherThan(picture, area, gray));
        }
        EXPECT_EQ(picture.pixel(100, 130) & 0xFFFFFF, ColorDarkGray);
        EXPECT_EQ(picture.pixel(100, 131) & 0xFFFFFF, ColorWhite);
        // The logo copy and the program's icon show.
        const auto* logo = static_cast<PictureWidget*>(qt.widgetOf(w.title1));
        EXPECT_EQ(logo->shown(), ToQImage(w.title1.image));
        EXPECT_EQ(static_cast<PictureWidget*>(qt.widgetOf(w.title_icon))->shown(),
                  ToQImage(f.icon));
        w.OK_btn.click();
    });
    choose(f.version);
}

TEST_F(QtDialogsTest, TheLevelClearCardWrapsItsCaptionOnThePicture) {
    WhenDialogOpens([&](DialogWindow&, Form& form) {
        auto& w = static_cast<Form3&>(form);
        EXPECT_EQ(qt.clientOf(w)->size(), QSize(231, 210));
        auto* label = static_cast<QLabel*>(qt.widgetOf(w.lblClear));
        EXPECT_TRUE(label->wordWrap());
        EXPECT_EQ(label->parentWidget(), qt.widgetOf(w.PicBack));
        EXPECT_EQ(static_cast<PictureWidget*>(qt.widgetOf(w.PicBack))->shown(),
                  ToQImage(w.PicBack.image));
        QTest::keyClick(qt.widgetOf(w.OK_btn), Qt::Key_Enter);
    });
    ShowInfoDialog(InfoLevelClear);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(QtDialogsTest, TheHelpTextShowsItsLinesAndEnterPressesTheDefaultButton) {
    WhenDialogOpens([&](DialogWindow&, Form& form) {
        auto& w = static_cast<Form5&>(form);
        auto* text = static_cast<QPlainTextEdit*>(qt.widgetOf(w.help_text));
        EXPECT_TRUE(text->isReadOnly());
        EXPECT_EQ(text->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        EXPECT_GT(text->document()->blockCount(), 3);
        EXPECT_EQ(text->toPlainText(), ToQString(HelpPageText(0)));
        EXPECT_FALSE(text->toPlainText().contains('\r'));

        // A paragraph of the functions page is one long line, wrapped at the box's width.
        QTest::mouseClick(qt.widgetOf(*w.but_hlp(2)), Qt::LeftButton);
        EXPECT_EQ(text->toPlainText(), ToQString(HelpPageText(2)));
        QApplication::processEvents();
        const QTextBlock paragraph = text->document()->findBlockByNumber(1);
        ASSERT_NE(paragraph.layout(), nullptr);
        EXPECT_GT(paragraph.layout()->lineCount(), 1);

        w.but_hlp(1)->click();
        EXPECT_EQ(text->toPlainText(), ToQString(HelpPageText(1)));
        // The focus on the text, not on a button: Enter presses the first page's button.
        text->setFocus();
        QTest::keyClick(text, Qt::Key_Return);
        EXPECT_EQ(text->toPlainText(), ToQString(HelpPageText(0)));
        EXPECT_TRUE(w.isLoaded());
        QTest::keyClick(qt.widgetOf(*w.but_hlp(5)), Qt::Key_Return);
    });
    choose(f.explain);
}

TEST_F(QtDialogsTest, TheRankingRulesHaveTheirThickness) {
    WhenDialogOpens([&](DialogWindow&, Form& form) {
        auto& w = static_cast<Form4&>(form);
        for (int n = 1; n <= 20; ++n) {
            SCOPED_TRACE(n);
            const LineControl& rule = w.Line(n);
            const QRect r = qt.widgetOf(rule)->geometry();
            const int across = rule.y1() == rule.y2() ? r.height() : r.width();
            EXPECT_EQ(across, rule.borderWidth);
        }
        w.OKS.click();
    });
    choose(f.ranking);
}

// The tiles grow and shrink while the game sleeps between frames and no event runs: each
// frame is painted at once.
TEST_F(QtDialogsTest, PressingTheTitleOpensTheOptionsAndTheTileAnimationPaintsEachFrame) {
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) ++paints;
            return false;
        }
    } counter;
    WhenDialogOpens([&](DialogWindow& d, Form& form) {
        auto& w = static_cast<Form2&>(form);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        QWidget* tile = qt.widgetOf(w.block_type[0]);
        tile->installEventFilter(&counter);
        const std::int16_t enabled = session.blockEnabled[0];
        QTest::mouseClick(tile, Qt::LeftButton);
        EXPECT_NE(session.blockEnabled[0], enabled);
        EXPECT_GE(counter.paints, 10);
        EXPECT_EQ(static_cast<PictureWidget*>(tile)->shown(), ToQImage(w.block_type[0].image));
        tile->removeEventFilter(&counter);
        QTest::mouseClick(tile, Qt::LeftButton);  // as it was
        QTest::keyClick(qt.widgetOf(w.ok_button), Qt::Key_Return);
    });
    QWidget* title = widget(f.title0);
    QTest::mousePress(title, Qt::LeftButton);
    QTest::mouseRelease(title, Qt::LeftButton);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}
