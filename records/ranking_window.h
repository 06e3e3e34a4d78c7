#pragma once
// The ranking window Form4: both ranking tables side by side on a white, ruled panel, the
// normal table left and the clear table right. Modal; created afresh at each opening and
// destroyed when its OK button closes it.

#include <array>
#include <cstdint>
#include <memory>

#include "platform/controls.h"

constexpr std::int16_t NoHighlight = 5;

class Form4 : public Form {
  public:
    Form4();

    Label BACKS{"BACKS"};                         // the white panel behind the tables
    std::array<std::unique_ptr<Label>, 2> MODES;  // titles: 0 normal, 1 clear
    // 0..4 the normal table's places, 5..9 the clear table's, 10 and 11 their headers.
    std::array<std::unique_ptr<Label>, 12> RANKS, LINES, SCORES, SAVES, NAMES;
    std::array<std::unique_ptr<Label>, 6> LEVELS;  // 0..4 the clear table's places, 5 header
    CommandButton OKS{"OKS"};
    CommandButton RESETS{"RESETS"};

    // The grid's rules Line1 .. Line20.
    LineControl& Line(int n) { return *lines_[n - 1]; }

  private:
    void createControls();
    std::array<std::unique_ptr<LineControl>, 20> lines_;
};

// The open ranking window, or null.
Form4* form4();

// Creates, lays out and fills the window, colours place `highlight` (0..4) of the current
// mode's table blue unless it is NoHighlight, and shows it modal until OK closes it.
void ShowRankingTable(std::int16_t highlight);
// Click of OKS: closes the window, resumes a playing game, focus back to the well.
void OnRankingOkButton();
// Key-down of OKS and of RESETS: the game's keys (Space, the input-method key, the arrows)
// are swallowed, so a key still held from the game neither presses a button nor moves the
// focus to the other one. The reset is reached by a click, or by Tab and Enter.
void OnRankingButtonKeyDown(std::int16_t& keyCode);
// Click of RESETS: after a question, empties both tables, stores them and shows them again.
void OnRankingResetButton();
