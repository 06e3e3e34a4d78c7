// The ranking table: reading and writing its 45 values, and entering a finished game.
#include "records/ranking.h"

#include <array>
#include <charconv>
#include <type_traits>

#include "engine/game_session.h"
#include "platform/platform.h"
#include "platform/settings_store.h"
#include "records/ranking_window.h"
#include "records/record_messages.h"
#include "records/records.h"

namespace {

// A number as the store holds it: plain decimal text that fits T.
template <typename T>
T ParseRankNumber(const std::string& text, const std::string& where) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Both tests are needed: from_chars reports a number too large for T or a text without digits,
    // but accepts "12a" as 12 and merely stops before the "a".
    if (error != std::errc{} || end != text.data() + text.size()) {
        throw RecordsFailure("ranking value " + where + " is not a number: " + text);
    }
    return value;
}

// One section of the store: where its five values live in the session, and their default.
struct RankSection {
    const char* name;
    const char* defaultText;
    // Gives the session's value for a place as the text to be stored.
    std::string (*text)(int place);
    // Puts a stored text into the session; where names the value in an error message.
    void (*store)(int place, const std::string& text, const std::string& where);
};

// Column is a pointer to a session table and Mode its second index. Both are template arguments,
// so the lambdas capture nothing and convert to the plain function pointers of RankSection.
template <auto Column, int Mode>
RankSection NumberSection(const char* name) {
    return {name, "0", [](int place) { return std::to_string((session.*Column)[place][Mode]); },
            [](int place, const std::string& text, const std::string& where) {
                auto& cell = (session.*Column)[place][Mode];
                // The cell's own type sets the accepted range, so a stored number that does not
                // fit is refused and not cut short.
                cell = ParseRankNumber<std::remove_reference_t<decltype(cell)>>(text, where);
            }};
}

// Any text is accepted as a name, so storing one raises no parse error.
template <int Mode>
RankSection NameSection(const char* name) {
    return {name, EmptyRankName, [](int place) { return session.rankName[place][Mode]; },
            [](int place, const std::string& text, const std::string&) {
                session.rankName[place][Mode] = text;
            }};
}

// In the order in which each place's values are read and written.
const std::array<RankSection, 9>& RankSections() {
    // The level has no mode index, since only the clear table uses it; hence its own pair of
    // functions.
    static const std::array<RankSection, 9> sections{
        RankSection{"Hi_level", "0",
                    [](int place) { return std::to_string(session.rankLevel[place]); },
                    [](int place, const std::string& text, const std::string& where) {
                        session.rankLevel[place] = ParseRankNumber<std::int16_t>(text, where);
                    }},
        NumberSection<&GameSession::rankLines, ModeClear>("Hi_line_c"),
        NumberSection<&GameSession::rankLines, ModeNormal>("Hi_line_n"),
        NumberSection<&GameSession::rankScore, ModeClear>("Hi_score_c"),
        NumberSection<&GameSession::rankScore, ModeNormal>("Hi_score_n"),
        NumberSection<&GameSession::rankSaves, ModeClear>("Hi_save_c"),
        NumberSection<&GameSession::rankSaves, ModeNormal>("Hi_save_n"),
        NameSection<ModeClear>("Hi_name_c"),
        NameSection<ModeNormal>("Hi_name_n"),
    };
    return sections;
}

// Row `from` of mode m's table moves to row `to`; the level goes along in the clear table.
void CopyRankRow(int m, int from, int to) {
    session.rankLines[to][m] = session.rankLines[from][m];
    session.rankScore[to][m] = session.rankScore[from][m];
    session.rankSaves[to][m] = session.rankSaves[from][m];
    session.rankName[to][m] = session.rankName[from][m];
    if (m == ModeClear) session.rankLevel[to] = session.rankLevel[from];
}

}  // namespace

void ReadRankingTable() {
    for (int place = 0; place < RankPlaces; ++place) {
        const std::string key = std::to_string(place);
        for (const RankSection& s : RankSections()) {
            const std::string text = GetSetting(AppName, s.name, key, s.defaultText);
            s.store(place, text, std::string(s.name) + "/" + key);
        }
    }
}

bool WriteRankingTable() {
    // One rewrite of the store for all 45 values, on disk when this returns.
    SettingsBatch batch(AppName);
    for (int place = 0; place < RankPlaces; ++place) {
        const std::string key = std::to_string(place);
        for (const RankSection& s : RankSections())
            SaveSetting(AppName, s.name, key, s.text(place));
    }
    return batch.commit();
}

// Changes the session only; the stored table stays until WriteRankingTable is called.
void EmptyRankingTable() {
    for (int place = 0; place < RankPlaces; ++place) {
        session.rankLevel[place] = 0;
        for (int m = 0; m < RankModes; ++m) {
            session.rankLines[place][m] = 0;
            session.rankScore[place][m] = 0;
            session.rankSaves[place][m] = 0;
            session.rankName[place][m] = EmptyRankName;
        }
    }
}

std::string NamePrompt(std::int16_t mode, std::int16_t place) {
    // Places count from 0 in the table but from 1 for the player: place 0 is shown as 1.
    const std::string table = mode == ModeClear ? "クリア型" : "ノーマル型";
    return table + " 第 " + std::to_string(place + 1) + " 位 にランキングされました。" + "\r" +
           "名前を入力して下さい。";
}

// Expects a place from 0 to RankPlaces - 1 in the table of the current mode. Opens a row there,
// asks for the name, fills the row from the session, then stores and shows the table.
void InsertRankingEntry(std::int16_t place) {
    const std::int16_t m = session.gameMode;
    // Goes from the bottom up, so each row is copied before it is overwritten. With five places
    // and place 2, row 3 moves to 4, then row 2 to 3; the old row 4 drops out. For the last place
    // nothing moves.
    for (int i = RankPlaces - 1; i > place; --i)
        CopyRankRow(m, i - 1, i);
    if (m == ModeClear) session.rankLevel[place] = session.level;
    // Cancel gives the empty name too; the row is entered all the same.
    const std::string name = platform().InputBox(NamePrompt(m, place), NamePromptTitle, "");
    session.rankName[place][m] = name;
    session.rankLines[place][m] = session.lines;
    session.rankScore[place][m] = session.score;
    session.rankSaves[place][m] = session.saveCount;
    // Stored before the window is shown, so the new entry does not depend on what happens there.
    WriteRankingTable();
    ShowRankingTable(place);
}
