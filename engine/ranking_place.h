#pragma once
// Which place of its mode's ranking table a finished game takes.

#include <cstdint>
#include <optional>

// The place 0..4 (0 the best) that the session's game takes in the table of its gameMode,
// compared key by key: in the clear mode the level first, then lines and score (greater is
// better), then saveCount (fewer is better). A game equal to a row on every key goes after
// it. None when the game beats no row of the five.
std::optional<std::int16_t> FindRankingPlace();
