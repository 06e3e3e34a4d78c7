// The ranking window on the real backend, right after a ranked game, with the keys a player
// still holds from the game: real key events, sent where the focus is.
#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>
#include <functional>

#include "engine/game_session.h"
#include "platform/qt/form_window.h"
#include "platform/settings_store.h"
#include "records/ranking.h"
#include "records/ranking_window.h"
#include "records/records.h"
#include "tests/qt/qt_fixture.h"

namespace {

// A key pressed and released where the window's keyboard focus is, as the keyboard sends it.
void Type(QWidget& window, Qt::Key key) {
    QWidget* target = window.focusWidget() ? window.focusWidget() : &window;
    QTest::keyClick(target, key);
}

std::string FocusName(QtPlatform& qt, DialogWindow& d) {
    const Form4& w = static_cast<Form4&>(d.view().form());
    if (d.focusWidget() == qt.widgetOf(w.OKS)) return "OK";
    if (d.focusWidget() == qt.widgetOf(w.RESETS)) return "reset";
    return "other";
}

}  // namespace

class QtRankingKeysTest : public QtWindowTest {
protected:
    QtRankingKeysTest() { SetSettingsFolder(settings.path().toStdString()); }
    QTemporaryDir settings;
};

// Return accepts the name; then ← and Space, held from the game, would reach "リセット" and
// open its question, where ← and Space again would confirm it. None of them does anything; the
// question asked on purpose (Tab, Enter) keeps Cancel under the same keys.
TEST_F(QtRankingKeysTest, GameKeysAfterTheNamePromptNeverEmptyTheRanking) {
    EmptyRankingTable();
    session.gameMode = ModeNormal;
    session.lines = 42;
    session.score = 4200;
    std::vector<std::string> focus;
    bool questionOpened = false, openAfterQuestion = false;
    std::string cancelFocusedAfterArrows;
    WhenModalOpens<QInputDialog>([&](QInputDialog& prompt) {
        QTest::keyClicks(prompt.findChild<QLineEdit*>(), "AYA");
        WhenModalOpens<DialogWindow>([&](DialogWindow& d) {
            auto& w = static_cast<Form4&>(d.view().form());
            for (Qt::Key key : {Qt::Key_Left, Qt::Key_Space, Qt::Key_Left, Qt::Key_Right,
                                Qt::Key_Space, Qt::Key_Up, Qt::Key_Down}) {
                Type(d, key);
                focus.push_back(FocusName(qt, d));
            }
            Type(d, Qt::Key_Tab);
            focus.push_back(FocusName(qt, d));
            Type(d, Qt::Key_Space);
            Type(d, Qt::Key_Right);
            focus.push_back(FocusName(qt, d));
            WhenModalOpens<QMessageBox>([&](QMessageBox& box) {
                questionOpened = true;
                for (Qt::Key key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Left})
                    Type(box, key);
                cancelFocusedAfterArrows =
                    box.focusWidget() == box.button(QMessageBox::Cancel) ? "yes" : "no";
                Type(box, Qt::Key_Space);
                if (QApplication::activeModalWidget() == &box) box.reject();
            });
            Type(d, Qt::Key_Return);  // on purpose: the question
            openAfterQuestion = w.isLoaded();
            Type(d, Qt::Key_Tab);
            Type(d, Qt::Key_Return);
            if (w.isLoaded()) w.unload();
        });
        Type(prompt, Qt::Key_Return);
    });
    InsertRankingEntry(0);

    EXPECT_EQ(focus, (std::vector<std::string>{"OK", "OK", "OK", "OK", "OK", "OK", "OK", "reset",
                                               "reset"}));
    EXPECT_TRUE(questionOpened);
    EXPECT_EQ(cancelFocusedAfterArrows, "yes");
    EXPECT_TRUE(openAfterQuestion);
    EXPECT_EQ(session.rankName[0][0], "AYA");
    EXPECT_EQ(session.rankScore[0][0], 4200);
    EXPECT_EQ(GetSetting("VULMEK", "Hi_name_n", "0", "?"), "AYA");
    EXPECT_EQ(form4(), nullptr);
}
