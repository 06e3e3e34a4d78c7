#include "engine/ranking_place.h"

#include <array>
#include <vector>

#include "engine/game_session.h"

namespace {

// The keys of a game or of a row, in the order they decide; greater is better on each.
using Keys = std::vector<std::int32_t>;

Keys GameKeys() {
    Keys keys;
    if (session.gameMode == ModeClear) keys.push_back(session.level);
    keys.insert(keys.end(), {session.lines, session.score, -session.saveCount});
    return keys;
}

std::array<Keys, RankPlaces> RowKeys() {
    const int mode = session.gameMode == ModeClear ? 1 : 0;
    std::array<Keys, RankPlaces> rows;
    for (int j = 0; j < RankPlaces; ++j) {
        if (mode == 1) rows[j].push_back(session.rankLevel[j]);
        rows[j].insert(rows[j].end(), {session.rankLines[j][mode], session.rankScore[j][mode],
                                       -session.rankSaves[j][mode]});
    }
    return rows;
}

// Looks at key t over the rows a..b: the first row the game beats on it is the place; rows
// it equals on it are searched on the next key before the search goes past them.
std::optional<std::int16_t> Search(const Keys& game, const std::array<Keys, RankPlaces>& rows,
                                   std::size_t t, int a, int b) {
    const bool lastKey = t + 1 == game.size();
    int i = a;
    while (i <= b) {
        if (game[t] > rows[i][t]) return std::int16_t(i);
        if (!lastKey && game[t] == rows[i][t]) {
            int c = 0;
            for (int j = i; j <= b; ++j) {
                if (game[t] == rows[j][t]) ++c;
            }
            if (const auto place = Search(game, rows, t + 1, i, i + c - 1)) return place;
            i += c;
        } else {
            ++i;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::int16_t> FindRankingPlace() {
    return Search(GameKeys(), RowKeys(), 0, 0, RankPlaces - 1);
}
