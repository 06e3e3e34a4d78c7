/*
 * Checks which place a finished game earns in a five-row ranking table. LoadTables fills the
 * global session with the table under test, the test then writes the game's own numbers into that
 * session, and FindRankingPlace takes both from there. The tables have to be loaded first, because
 * LoadTables replaces the whole session.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/game_session.h"
#include "engine/ranking_place.h"

namespace {

// Serves both as a table row and as the game to be placed, so the braces below read level, lines,
// score, saves in either use.
struct Result {
    std::int16_t level, lines;
    std::int32_t score;
    std::int16_t saves;
};

using Table = std::vector<Result>;  // five rows, place 0 first

// Lines, score and saves; the level counts only in the clear table.
const Table NormalTable{
    {0, 10, 5000, 0}, {0, 8, 3000, 1}, {0, 8, 3000, 1}, {0, 8, 2000, 0}, {0, 5, 1000, 0}};
const Table EmptyTable{{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}};
// Rows 1 to 3 share level 3, and rows 1 and 2 differ only in their saves, so a game of level 3 has
// to be placed by the later keys.
const Table ClearTable{
    {5, 10, 900, 0}, {3, 2, 100, 0}, {3, 2, 100, 2}, {3, 1, 5000, 0}, {1, 50, 9000, 0}};

// The other mode's table holds results that would beat any game, so it must not be read.
void LoadTables(std::int16_t mode, const Table& table) {
    session = GameSession{};
    const int other = 1 - mode;
    for (int j = 0; j < RankPlaces; ++j) {
        const Result& r = table[j];
        session.rankLines[j][mode] = r.lines;
        session.rankScore[j][mode] = r.score;
        session.rankSaves[j][mode] = r.saves;
        session.rankLines[j][other] = 30000;
        session.rankScore[j][other] = 9999999;
        // The level is kept once per place and not per mode. A normal table leaves it as the new
        // session has it.
        if (mode == ModeClear) session.rankLevel[j] = r.level;
    }
    session.gameMode = mode;
}

}  // namespace

// The place is that of the first row the game beats; a tie on all keys moves on to the next row.
// For example {3, 1, 5001, 0} loses to row 0 on level and to rows 1 and 2 on lines, 1 against 2,
// then beats row 3 with 5001 against 5000: place 3. More is better for level, lines and score, but
// fewer saves win.
TEST(RankingPlaceRule, ComparesKeyByKeyAndPutsAnEqualGameAfterTheEarlierResult) {
    struct Case {
        const char* name;
        std::int16_t mode;
        const Table& table;
        Result game;
        std::optional<std::int16_t> place;
    };
    // clang-format off
    const Case cases[] = {
        {"fewer saves than the equal rows", ModeNormal, NormalTable, {0, 8, 3000, 0}, 1},
        {"equal to two rows, better score below", ModeNormal, NormalTable, {0, 8, 3000, 1}, 3},
        {"equal to row 3, more lines than row 4", ModeNormal, NormalTable, {0, 8, 2000, 0}, 4},
        {"equal to the last row", ModeNormal, NormalTable, {0, 5, 1000, 0}, std::nullopt},
        {"most lines, whatever the score", ModeNormal, NormalTable, {0, 11, 0, 9}, 0},
        {"equal to the best row", ModeNormal, NormalTable, {0, 10, 5000, 0}, 1},
        {"lines decide before the score", ModeNormal, NormalTable, {0, 4, 99999, 0},
         std::nullopt},
        {"more saves but a better score than the last row", ModeNormal, NormalTable,
         {0, 5, 1001, 5}, 4},
        {"nothing at all into an empty table", ModeNormal, EmptyTable, {0, 0, 0, 0},
         std::nullopt},
        {"fast-drop points into an empty table", ModeNormal, EmptyTable, {0, 0, 7, 0}, 0},
        {"a save more than the empty rows", ModeNormal, EmptyTable, {0, 0, 0, 1}, std::nullopt},
        {"the level decides first", ModeClear, ClearTable, {4, 0, 0, 9}, 1},
        {"the first row of a lower level", ModeClear, ClearTable, {3, 0, 0, 0}, 4},
        {"equal level: the lines", ModeClear, ClearTable, {3, 3, 0, 0}, 1},
        {"equal level and lines: the score", ModeClear, ClearTable, {3, 1, 5001, 0}, 3},
        {"equal level, lines and score: the saves", ModeClear, ClearTable, {3, 2, 100, 1}, 2},
        {"the highest level", ModeClear, ClearTable, {6, 0, 0, 0}, 0},
        {"equal to the last row", ModeClear, ClearTable, {1, 50, 9000, 0}, std::nullopt},
        {"below every level", ModeClear, ClearTable, {0, 999, 99999, 0}, std::nullopt},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadTables(c.mode, c.table);
        session.level = c.game.level;
        session.lines = c.game.lines;
        session.score = c.game.score;
        session.saveCount = c.game.saves;
        EXPECT_EQ(FindRankingPlace(), c.place);
    }
}
