/*
 * Follows the ranking table between the session, the settings store and the result window.
 * FillTables and FinishGame prepare the session, ReadRankingTable and WriteRankingTable carry the
 * table from and to the store, and InsertRankingEntry asks for a name, makes room for the game,
 * stores the table and shows it. The tests look at the session through Row and at the store
 * through Stored. Where a table is written and read back, the session is replaced in between, so
 * that the values can only come from the store.
 */
#include <gtest/gtest.h>

#include "platform/settings_store.h"
#include "records/ranking.h"
#include "records/ranking_window.h"
#include "records/records.h"
#include "tests/records_fixture.h"

namespace {

const char* const Sections[] = {"Hi_level",  "Hi_line_c", "Hi_line_n", "Hi_score_c", "Hi_score_n",
                                "Hi_save_c", "Hi_save_n", "Hi_name_c", "Hi_name_n"};

std::string Stored(const std::string& section, int place) {
    return GetSetting("VULMEK", section, std::to_string(place), "<none>");
}

// Row `place` of the mode's table as text: "level lines score saves name".
std::string Row(int mode, int place) {
    // The level has no mode index, so the rows of both tables at one place show the same level.
    return std::to_string(session.rankLevel[place]) + " " +
           std::to_string(session.rankLines[place][mode]) + " " +
           std::to_string(session.rankScore[place][mode]) + " " +
           std::to_string(session.rankSaves[place][mode]) + " " + session.rankName[place][mode];
}

// Fills both tables with rows that tell their place: lines 10 + place, name "n<place>" or
// "c<place>".
void FillTables() {
    // Place 1, for example, becomes "21 11 200000 1 n1" in the normal table and "21 111 200001 1
    // c1" in the clear table. No two rows are alike, so a row that has moved can be recognised.
    for (int p = 0; p < 5; ++p) {
        session.rankLevel[p] = std::int16_t(20 + p);
        for (int m = 0; m < 2; ++m) {
            session.rankLines[p][m] = std::int16_t(10 + p + 100 * m);
            session.rankScore[p][m] = 100000 * (p + 1) + m;
            session.rankSaves[p][m] = std::int16_t(p);
            session.rankName[p][m] = (m == 0 ? "n" : "c") + std::to_string(p);
        }
    }
}

}  // namespace

class RankingTest : public RecordsTest {
  protected:
    RankingTest() {
        // InsertRankingEntry shows its window modally, and this click on OK closes it. The cast
        // relies on Form4 being the form that is opened; a test that needs to look at the window
        // sets its own handler.
        hp.onModal = [](Form& w) { static_cast<Form4&>(w).OKS.click(); };
    }
    // A finished game of the mode, as RunGameOver leaves it.
    void FinishGame(std::int16_t mode, std::int16_t level, std::int16_t lines, std::int32_t score,
                    std::int16_t saves) {
        session.gameMode = mode;
        session.level = level;
        session.lines = lines;
        session.score = score;
        session.saveCount = saves;
        session.gameState = GameIdle;
    }
};

TEST_F(RankingTest, AnEmptyStoreReadsAsEmptyRows) {
    ReadRankingTable();
    for (int m = 0; m < 2; ++m)
        for (int p = 0; p < 5; ++p)
            EXPECT_EQ(Row(m, p), "0 0 0 0 NO NAME") << m << p;
}

TEST_F(RankingTest, TheWrittenTableReadsBackWhole) {
    FillTables();
    // Values at the edges: a negative number, the largest 32-bit number, a name with a comma and
    // Japanese characters, and an empty name, which must not come back as NO NAME.
    session.rankLines[1][0] = -3;
    session.rankScore[4][1] = 2147483647;
    session.rankName[2][0] = "山田, 太郎";
    session.rankName[3][1] = "";
    WriteRankingTable();
    for (const char* section : Sections)
        for (int p = 0; p < 5; ++p)
            EXPECT_NE(Stored(section, p), "<none>") << section << p;
    EXPECT_EQ(Stored("Hi_score_n", 3), "400000");
    EXPECT_EQ(Stored("Hi_line_n", 1), "-3");
    EXPECT_EQ(Stored("Hi_name_c", 3), "");
    const GameSession written = session;
    session = GameSession{};

    ReadRankingTable();

    EXPECT_EQ(session.rankLevel, written.rankLevel);
    EXPECT_EQ(session.rankLines, written.rankLines);
    EXPECT_EQ(session.rankScore, written.rankScore);
    EXPECT_EQ(session.rankSaves, written.rankSaves);
    EXPECT_EQ(session.rankName, written.rankName);
}

TEST_F(RankingTest, AValueThatIsNoNumberOfItsWidthEndsTheReadingThere) {
    struct Case {
        const char* section;
        const char* text;
    };
    // 40000 is a number but lies above 32767, the largest 16-bit value; "12x" starts like a number
    // but has a character left over.
    for (const Case& c : {Case{"Hi_line_n", "abc"}, Case{"Hi_line_n", "40000"},
                          Case{"Hi_line_n", ""}, Case{"Hi_line_n", "12x"}}) {
        SCOPED_TRACE(c.text);
        FillTables();
        WriteRankingTable();
        SaveSetting("VULMEK", c.section, "2", c.text);
        session = GameSession{};
        EXPECT_THROW(ReadRankingTable(), RecordsFailure);
        // Reading goes place by place and not section by section, so places 0 and 1 are complete
        // in both tables when a value of place 2 fails.
        EXPECT_EQ(Row(0, 0), "20 10 100000 0 n0");
        EXPECT_EQ(Row(1, 1), "21 111 200001 1 c1");
        // Place 2 got its level and its clear-table lines before the failing value.
        EXPECT_EQ(session.rankLevel[2], 22);
        EXPECT_EQ(session.rankLines[2][1], 112);
        EXPECT_EQ(session.rankLines[2][0], 0);
        EXPECT_EQ(session.rankName[2][0], "");
        // The name is empty and not NO NAME: places after the failure keep what the new session
        // held.
        EXPECT_EQ(Row(1, 4), "0 0 0 0 ");
    }
}

// Only the width of the type limits a value, so a negative save count is taken too. The last step
// goes one above the largest 32-bit number and must throw.
TEST_F(RankingTest, NumbersOfTheirWidthAreTakenAsTheyAre) {
    SaveSetting("VULMEK", "Hi_level", "0", "40");
    SaveSetting("VULMEK", "Hi_save_n", "0", "-5");
    SaveSetting("VULMEK", "Hi_score_c", "0", "2147483647");
    ReadRankingTable();
    EXPECT_EQ(session.rankLevel[0], 40);
    EXPECT_EQ(session.rankSaves[0][0], -5);
    EXPECT_EQ(session.rankScore[0][1], 2147483647);
    SaveSetting("VULMEK", "Hi_score_c", "0", "2147483648");
    EXPECT_THROW(ReadRankingTable(), RecordsFailure);
}

TEST_F(RankingTest, AnInsertionMovesTheLowerRowsDownInItsModesTableOnly) {
    struct Case {
        std::int16_t mode, place;
        std::vector<std::string> rows;  // the mode's table after the insertion
    };
    // The normal mode leaves the levels at 20 to 24 and does not enter the game's level 9. The
    // clear mode puts 9 at place 1 and moves 21 to 23 down with their rows. In both modes the
    // former last row, n4 or c4, drops out.
    const Case cases[] = {
        {ModeNormal,
         0,
         {"20 7 999 3 new", "21 10 100000 0 n0", "22 11 200000 1 n1", "23 12 300000 2 n2",
          "24 13 400000 3 n3"}},
        {ModeNormal,
         2,
         {"20 10 100000 0 n0", "21 11 200000 1 n1", "22 7 999 3 new", "23 12 300000 2 n2",
          "24 13 400000 3 n3"}},
        {ModeNormal,
         4,
         {"20 10 100000 0 n0", "21 11 200000 1 n1", "22 12 300000 2 n2", "23 13 400000 3 n3",
          "24 7 999 3 new"}},
        {ModeClear,
         1,
         {"20 110 100001 0 c0", "9 7 999 3 new", "21 111 200001 1 c1", "22 112 300001 2 c2",
          "23 113 400001 3 c3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " at " + std::to_string(c.place));
        FillTables();
        const GameSession before = session;
        FinishGame(c.mode, 9, 7, 999, 3);
        hp.inputBoxAnswers = {"new"};
        InsertRankingEntry(c.place);
        for (int p = 0; p < 5; ++p)
            EXPECT_EQ(Row(c.mode, p), c.rows[p]) << p;
        const int other = 1 - c.mode;
        EXPECT_EQ(session.rankLines[0][other], before.rankLines[0][other]);
        EXPECT_EQ(session.rankName[4][other], before.rankName[4][other]);
        // The whole table is stored.
        EXPECT_EQ(Stored(c.mode == ModeNormal ? "Hi_name_n" : "Hi_name_c", c.place), "new");
        EXPECT_EQ(Stored("Hi_level", 4), std::to_string(session.rankLevel[4]));
        EXPECT_EQ(Stored("Hi_line_c", 0), std::to_string(session.rankLines[0][1]));
    }
}

// Places count from 0 but the prompt counts from 1, so place 2 is announced as rank 3. No answers
// are queued here; the prompts are recorded all the same.
TEST_F(RankingTest, TheNamePromptTellsTheModeAndTheRank) {
    FinishGame(ModeClear, 0, 1, 2, 0);
    InsertRankingEntry(0);
    FinishGame(ModeNormal, 0, 1, 2, 0);
    InsertRankingEntry(2);
    ASSERT_EQ(hp.inputBoxPrompts.size(), 2u);
    EXPECT_EQ(hp.inputBoxPrompts[0],
              "クリア型 第 1 位 にランキングされました。\r名前を入力して下さい。");
    EXPECT_EQ(hp.inputBoxPrompts[1],
              "ノーマル型 第 3 位 にランキングされました。\r名前を入力して下さい。");
    EXPECT_EQ(NamePrompt(ModeNormal, 4),
              "ノーマル型 第 5 位 にランキングされました。\r名前を入力して下さい。");
}

TEST_F(RankingTest, ACancelledOrEmptyNameEntersTheRowWithTheEmptyName) {
    // Gives the rows the name NO NAME first, so the empty names checked below must come from the
    // insertions. The former first row ends at place 2 after both.
    ReadRankingTable();
    FinishGame(ModeNormal, 0, 5, 50, 0);
    InsertRankingEntry(0);  // Cancel
    hp.inputBoxAnswers = {""};
    InsertRankingEntry(1);  // OK with an empty field
    EXPECT_EQ(Row(0, 0), "0 5 50 0 ");
    EXPECT_EQ(Row(0, 1), "0 5 50 0 ");
    EXPECT_EQ(Row(0, 2), "0 0 0 0 NO NAME");
    EXPECT_EQ(Stored("Hi_name_n", 0), "");
    session = GameSession{};
    ReadRankingTable();
    EXPECT_EQ(session.rankName[0][0], "");
    EXPECT_EQ(session.rankName[2][0], "NO NAME");
}

TEST_F(RankingTest, AnInsertionShowsTheTableAfterStoringIt) {
    FinishGame(ModeNormal, 0, 5, 50, 0);
    std::string storedWhenShown;
    // Takes the place of the fixture's handler and reads the store while the window is open. It
    // can find "5" there only if the table was written before the window was shown.
    hp.onModal = [&](Form& w) {
        storedWhenShown = Stored("Hi_line_n", 3);
        static_cast<Form4&>(w).OKS.click();
    };
    InsertRankingEntry(3);
    EXPECT_EQ(hp.modalForms, (std::vector<std::string>{"Form4"}));
    EXPECT_EQ(storedWhenShown, "5");
    EXPECT_EQ(form4(), nullptr);
}
