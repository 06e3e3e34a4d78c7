#pragma once
// The ranking table's store in the settings: nine sections "Hi_..." with the keys "0".."4".

#include <cstdint>
#include <string>

constexpr const char* EmptyRankName = "NO NAME";

// Every row of both tables becomes an empty row: level, lines, score and saves 0, "NO NAME".
void EmptyRankingTable();

// The two lines of the name prompt for place (0..4) of the mode's table, joined by a CR.
std::string NamePrompt(std::int16_t mode, std::int16_t place);
