#pragma once
// The three pages of the help window, in Japanese: 0 operation (keyboard and mouse),
// 1 how to play (the two game modes), 2 functions (the main window's other functions).

#include <cstdint>
#include <string>

constexpr std::int16_t HelpPageCount = 3;

// The page's text, its lines joined by CR LF, with no line break after the last line;
// empty for a page number outside 0..2.
std::string HelpPageText(std::int16_t page);
