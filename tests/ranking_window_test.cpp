/*
 * Checks the ranking window, Form4, from its layout and table contents to its focus, keys, reset
 * and closing. Each test first stores a callback that runs while the window is open, then opens
 * the window through OnRankingMenu or InsertRankingEntry, so the callback has to be in place
 * before that call. Whatever has to be judged after the window has gone is copied out into locals
 * that the callback captures by reference. Game data goes in through the shared session, and the
 * stored settings are read back where a change has to outlast the window.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/settings_store.h"
#include "records/ranking.h"
#include "records/ranking_window.h"
#include "records/records.h"
#include "tests/records_fixture.h"

namespace {

constexpr Color Blue = 0x0000FF;

// The order is size first, then place: {65, 25, 392, 144} is 65 wide and 25 high, at x 392 and y
// 144.
struct Bounds {
    int width, height, left, top;
    bool operator==(const Bounds&) const = default;
};
Bounds BoundsOf(const Control& c) {
    return {c.width(), c.height(), c.left(), c.top()};
}

// Every label of the window whose text is blue, by name.
std::vector<std::string> BlueLabels(Form4& w) {
    // The names come in the order of w.controls, and the tests compare whole lists, so the order
    // of the controls counts as well as their colours.
    std::vector<std::string> names;
    for (Control* c : w.controls) {
        if (c->kind() == ControlKind::Label && c->foreColor() == Blue) names.push_back(c->name());
    }
    return names;
}

}  // namespace

class RankingWindowTest : public RecordsTest {
  protected:
    // Runs `look` on the window while it is open, then presses OK.
    void WhileOpen(std::function<void(Form4&)> look) {
        // `look` is captured by value because the stored callback outlives this call. What `look`
        // itself captures by reference must still exist when the window opens.
        hp.onModal = [look](Form& form) {
            Form4& w = static_cast<Form4&>(form);
            look(w);
            // A `look` that has already closed the window leaves nothing to press. Otherwise the
            // click ends the window, so a test needs no closing step of its own.
            if (w.isLoaded()) w.OKS.click();
        };
    }
    void FinishGame(std::int16_t mode) {
        session.gameMode = mode;
        session.level = 6;
        session.lines = 42;
        session.score = 4200;
        session.saveCount = 1;
        // One answer for one name prompt, so a test that enters several results calls this again
        // before each.
        hp.inputBoxAnswers = {"AYA"};
    }
};

TEST_F(RankingWindowTest, TheWindowIsLaidOutOnItsGrid) {
    // At 15 twips per pixel the main window's client area is 6000 x 4500 twips, with halves 3000
    // and 2250. The ranking window is 537 * 15 = 8055 by 176 * 15 = 2640, with halves 4027.5 and
    // 1320. These are the figures in the sums below.
    f.setClientSize(400, 300);
    f.setOuterPosition(3000, 1500);
    WhileOpen([&](Form4& w) {
        EXPECT_EQ(w.caption(), "成績表");
        EXPECT_FALSE(w.closeBox);
        EXPECT_EQ(w.clientWidth(), 537);
        EXPECT_EQ(w.clientHeight(), 176);
        // 3000 + 3000 - 4027.5 and 1500 + 2250 - 1320: the half goes to the even neighbour.
        EXPECT_EQ(w.outerLeft(), 1972);
        EXPECT_EQ(w.outerTop(), 2430);
        EXPECT_EQ(BoundsOf(w.BACKS), (Bounds{537, 137, 0, 0}));
        EXPECT_EQ(w.BACKS.backColor(), ColorWhite);
        EXPECT_EQ(w.BACKS.border(), 1);
        EXPECT_EQ(BoundsOf(w.RESETS), (Bounds{65, 25, 392, 144}));
        EXPECT_EQ(BoundsOf(w.OKS), (Bounds{65, 25, 464, 144}));
        // Label arrays run through both tables: 0 to 4 are the rows of mode 0, 5 to 9 those of
        // mode 1, and 10 and 11 the two headings. LEVELS exists for mode 1 only, so its rows are 0
        // to 4 and its heading is 5. Headings stand at y 32 and row r at 48 + 16 * r: NAMES[9] is
        // row 4, at 112.
        EXPECT_EQ(BoundsOf(*w.MODES[1]), (Bounds{273, 25, 256, 8}));
        EXPECT_EQ(BoundsOf(*w.RANKS[11]), (Bounds{17, 17, 256, 32}));
        EXPECT_EQ(BoundsOf(*w.LEVELS[3]), (Bounds{21, 17, 280, 96}));
        EXPECT_EQ(BoundsOf(*w.SCORES[2]), (Bounds{53, 17, 72, 80}));
        EXPECT_EQ(BoundsOf(*w.NAMES[9]), (Bounds{101, 17, 424, 112}));
        EXPECT_EQ(BoundsOf(*w.NAMES[10]), (Bounds{105, 17, 152, 32}));
        const LineControl& l9 = w.Line(9);
        EXPECT_EQ((std::array{l9.x1(), l9.x2(), l9.y1(), l9.y2(), l9.borderWidth}),
                  (std::array{256, 256, 8, 128, 2}));
        EXPECT_EQ(w.Line(5).y1(), 112);
        EXPECT_EQ(w.Line(5).borderWidth, 1);
        EXPECT_EQ(w.RANKS[10]->caption(), "位");
        EXPECT_EQ(w.RANKS[10]->alignment(), Align::Right);
        // Index 7 is 5 + 2, the third row of the second table, and ranks are shown counting from
        // 1.
        EXPECT_EQ(w.RANKS[7]->caption(), "3");
        EXPECT_EQ(w.RANKS[7]->alignment(), Align::Center);
        EXPECT_EQ(w.SAVES[11]->caption(), "SV");
        EXPECT_EQ(w.LEVELS[5]->caption(), "LV");
        EXPECT_EQ(w.LINES[3]->alignment(), Align::Right);
        EXPECT_TRUE(w.OKS.defaultButton);
        EXPECT_TRUE(w.OKS.hasFocus());
    });
    OnRankingMenu();
    EXPECT_EQ(hp.modalForms, (std::vector<std::string>{"Form4"}));
}

TEST_F(RankingWindowTest, FontsKeepTheirPixelSizeOnOtherScreens) {
    struct Case {
        float twips;
        float label, title, button;
    };
    // Point sizes shrink with the twips and lose their fraction: 11 * 12 / 15 = 8.8 gives 8, 16 *
    // 12 / 15 = 12.8 gives 12, and 10 gives exactly 8. Positions are in pixels and stay put.
    for (const Case& c : {Case{15, 11, 16, 10}, Case{12, 8, 12, 8}}) {
        hp.twipsX = hp.twipsY = c.twips;
        WhileOpen([&](Form4& w) {
            EXPECT_EQ(w.NAMES[0]->font().size, c.label);
            EXPECT_EQ(w.LEVELS[5]->font().size, c.label);
            EXPECT_EQ(w.MODES[0]->font().size, c.title);
            EXPECT_EQ(w.OKS.font().size, c.button);
            EXPECT_EQ(w.OKS.left(), 464);
        });
        OnRankingMenu();
    }
}

TEST_F(RankingWindowTest, TheWindowShowsBothTables) {
    // Reading comes first because it fills the tables with defaults, such as the "NO NAME"
    // expected below; the edits then go on top in memory only.
    ReadRankingTable();
    // Levels are stored from 0 and shown from 1, so 3 appears as "4". The other arrays are indexed
    // [row][mode]: rankLines[1][1] lands in label 1 + 5 * 1 = 6.
    session.rankLevel[1] = 3;
    session.rankLines[1][1] = 17;
    session.rankScore[0][0] = 98765;
    session.rankSaves[4][0] = 2;
    // An empty name is shown empty and is not replaced by "NO NAME".
    session.rankName[2][1] = "";
    session.rankName[3][0] = "ケン";
    WhileOpen([](Form4& w) {
        EXPECT_EQ(w.LEVELS[0]->caption(), "1");
        EXPECT_EQ(w.LEVELS[1]->caption(), "4");
        EXPECT_EQ(w.LINES[6]->caption(), "17");
        EXPECT_EQ(w.SCORES[0]->caption(), "98765");
        EXPECT_EQ(w.SAVES[4]->caption(), "2");
        EXPECT_EQ(w.NAMES[7]->caption(), "");
        EXPECT_EQ(w.NAMES[3]->caption(), "ケン");
        EXPECT_EQ(w.NAMES[9]->caption(), "NO NAME");
        EXPECT_EQ(w.LINES[0]->caption(), "0");
        EXPECT_TRUE(BlueLabels(w).empty());
    });
    OnRankingMenu();
}

TEST_F(RankingWindowTest, TheNewRowIsBlueInItsModesTable) {
    struct Case {
        std::int16_t mode;
        std::vector<std::string> blue;
    };
    // Place 2 in mode 1 is label 2 + 5 = 7, but LEVELS(2), as that array has no rows for mode 0.
    // For the same reason a mode 0 row has five blue labels, not six.
    const Case cases[] = {
        {ModeClear, {"RANKS(7)", "LEVELS(2)", "LINES(7)", "SCORES(7)", "SAVES(7)", "NAMES(7)"}},
        {ModeNormal, {"RANKS(2)", "LINES(2)", "SCORES(2)", "SAVES(2)", "NAMES(2)"}},
    };
    for (const Case& c : cases) {
        FinishGame(c.mode);
        std::vector<std::string> blue;
        std::string name;
        WhileOpen([&](Form4& w) {
            blue = BlueLabels(w);
            name = w.NAMES[2 + 5 * c.mode]->caption();
        });
        InsertRankingEntry(2);
        EXPECT_EQ(blue, c.blue) << c.mode;
        EXPECT_EQ(name, "AYA");
    }
    // A fresh window from the menu colours nothing, whatever the last game was.
    std::vector<std::string> blue{"?"};
    // The "?" would still be there if the callback had not run, so an empty list proves that the
    // window was looked at.
    WhileOpen([&](Form4& w) { blue = BlueLabels(w); });
    OnRankingMenu();
    EXPECT_TRUE(blue.empty());
}

TEST_F(RankingWindowTest, OkGoesOnWithARunningGameOnly) {
    struct Case {
        GameState state;
        bool clock;
        bool music;
    };
    for (const Case& c : {Case{GamePlaying, true, true}, Case{GamePaused, false, false},
                          Case{GameIdle, false, false}}) {
        session.gameState = c.state;
        f.Timer1.setEnabled(c.state == GamePlaying);
        // Cleared so that the last command examined below belongs to this round.
        hp.mciCommands.clear();
        // The clock stands still while the window is open, even for a game in play; only closing
        // the window starts it again.
        WhileOpen([&](Form4&) { EXPECT_FALSE(f.Timer1.enabled()); });
        OnRankingMenu();
        EXPECT_EQ(f.Timer1.enabled(), c.clock) << c.state;
        EXPECT_EQ(hp.mciCommands.back() == "play bgm", c.music) << c.state;
        EXPECT_TRUE(f.main.hasFocus());
        EXPECT_EQ(form4(), nullptr);
    }
}

TEST_F(RankingWindowTest, AHeldGameKeyDoesNotPressOkButEnterDoes) {
    // Both flags start at the wrong value, so the test fails if the callback never runs. Enter
    // comes last because it closes the window.
    bool closedBySpace = true, closedByEnter = false;
    hp.onModal = [&](Form& form) {
        Form4& w = static_cast<Form4&>(form);
        w.OKS.pressKey(VK_SPACE);
        w.OKS.pressKey(VK_PROCESSKEY);
        closedBySpace = !w.isLoaded();
        w.OKS.pressKey(VK_RETURN);
        closedByEnter = !w.isLoaded();
    };
    OnRankingMenu();
    EXPECT_FALSE(closedBySpace);
    EXPECT_TRUE(closedByEnter);
}

// Straight after the name prompt a game key may still be held: neither the arrows nor Space
// (nor the input-method key) reach "リセット" or press a button; Tab and Enter do, on purpose.
TEST_F(RankingWindowTest, GameKeysNeitherReachNorPressTheReset) {
    FinishGame(ModeNormal);
    std::vector<std::string> focusAfterKeys;
    // 9 is no possible pass, so the count must really have been taken inside the callback.
    std::size_t questionsAfterGameKeys = 9, questionsAfterEnter = 0;
    bool openAfterGameKeys = false;
    hp.messageBoxAnswers = {MsgResultCancel};
    hp.onModal = [&](Form& form) {
        Form4& w = static_cast<Form4&>(form);
        const auto focusName = [&w] { return w.focused ? w.focused->name() : "none"; };
        for (std::int16_t key : {VK_LEFT, VK_LEFT, VK_SPACE, VK_RIGHT, VK_PROCESSKEY, VK_UP}) {
            hp.typeKey(w, key);
            focusAfterKeys.push_back(focusName());
        }
        // Tab moves the focus from OKS to RESETS, and the next four keys must leave it there: six
        // entries of "OKS", then five of "RESETS".
        hp.typeKey(w, VK_TAB);
        focusAfterKeys.push_back(focusName());
        for (std::int16_t key : {VK_SPACE, VK_PROCESSKEY, VK_LEFT, VK_DOWN}) {
            hp.typeKey(w, key);
            focusAfterKeys.push_back(focusName());
        }
        questionsAfterGameKeys = hp.messageBoxes.size();
        openAfterGameKeys = w.isLoaded();
        hp.typeKey(w, VK_RETURN);  // on purpose: the question, answered Cancel
        questionsAfterEnter = hp.messageBoxes.size();
        // Cancel left the window open with the focus on RESETS, so one more Tab reaches OKS.
        hp.typeKey(w, VK_TAB);
        hp.typeKey(w, VK_RETURN);
    };
    InsertRankingEntry(0);

    const std::vector<std::string> expected{"OKS",    "OKS",    "OKS",    "OKS",    "OKS",   "OKS",
                                            "RESETS", "RESETS", "RESETS", "RESETS", "RESETS"};
    EXPECT_EQ(focusAfterKeys, expected);
    EXPECT_EQ(questionsAfterGameKeys, 0u);
    EXPECT_TRUE(openAfterGameKeys);
    EXPECT_EQ(questionsAfterEnter, 1u);
    EXPECT_EQ(hp.messageBoxes.at(0).text, "成績表の内容をリセットしますか？");
    EXPECT_EQ(form4(), nullptr) << "Tab and Enter on OK close the window";
    EXPECT_EQ(session.rankName[0][0], "AYA");
    // The default "?" tells a value that was never stored from one that was.
    EXPECT_EQ(GetSetting("VULMEK", "Hi_name_n", "0", "?"), "AYA");
}

TEST_F(RankingWindowTest, ResetEmptiesBothTablesAfterItsQuestion) {
    FinishGame(ModeNormal);
    // These two put data in the mode 1 table as well, so that the reset is seen to empty more than
    // the table of the game just played.
    session.rankLevel[0] = 8;
    session.rankName[0][1] = "c0";
    std::vector<std::string> blueAfterCancel, blueAfterOk;
    std::string nameAfterCancel, levelAfterOk, nameAfterOk;
    bool openAfterOk = false;
    WhileOpen([&](Form4& w) {
        // The answers are used in turn: the first click is cancelled and must change nothing, the
        // second is confirmed.
        hp.messageBoxAnswers = {MsgResultCancel, MsgResultOk};
        w.RESETS.click();
        blueAfterCancel = BlueLabels(w);
        nameAfterCancel = w.NAMES[0]->caption();
        w.RESETS.click();
        blueAfterOk = BlueLabels(w);
        levelAfterOk = w.LEVELS[0]->caption();
        nameAfterOk = w.NAMES[0]->caption();
        openAfterOk = w.isLoaded();
    });
    InsertRankingEntry(0);

    EXPECT_EQ(hp.messageBoxes[0].text, "成績表の内容をリセットしますか？");
    EXPECT_EQ(hp.messageBoxes[0].style, MsgOkCancelQuestionDefCancel);
    EXPECT_EQ(hp.messageBoxes[0].title, "VULMEK");
    EXPECT_EQ(blueAfterCancel.size(), 5u);
    EXPECT_EQ(nameAfterCancel, "AYA");
    EXPECT_TRUE(blueAfterOk.empty());
    EXPECT_EQ(levelAfterOk, "1");
    EXPECT_EQ(nameAfterOk, "NO NAME");
    EXPECT_TRUE(openAfterOk);
    for (int p = 0; p < 5; ++p) {
        // The stored level is "0" although the window shows "1" for it.
        EXPECT_EQ(GetSetting("VULMEK", "Hi_level", std::to_string(p), "?"), "0");
        EXPECT_EQ(GetSetting("VULMEK", "Hi_score_n", std::to_string(p), "?"), "0");
        EXPECT_EQ(GetSetting("VULMEK", "Hi_name_c", std::to_string(p), "?"), "NO NAME");
        EXPECT_EQ(session.rankName[p][0], "NO NAME");
    }
    EXPECT_EQ(session.rankLevel[0], 0);
}
