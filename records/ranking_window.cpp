// The ranking window: its controls, layout, filling and buttons.
#include "records/ranking_window.h"

#include <cmath>

#include "display/layout.h"
#include "engine/game_session.h"
#include "engine/input.h"
#include "platform/platform.h"
#include "shell/dialogs.h"
#include "records/ranking.h"
#include "records/record_messages.h"
#include "records/records.h"
#include "shell/form1.h"
#include "shell/sound.h"

namespace {

Form4* current = nullptr;  // the open window, owned by ShowRankingTable

constexpr Color HighlightBlue = RGB(0, 0, 255);
// Index rule for the 12-label arrays: place p of mode m is p + 5 * m, so the normal table takes
// 0..4 and the clear table 5..9, which leaves 10 and 11 for the headers.
constexpr int ClearOffset = 5;  // index of the clear table's place 0 in the 12-label arrays
constexpr int NormalHeader = 10;
constexpr int ClearHeader = 11;
constexpr int LevelHeader = 5;

// A template because the label arrays hold 2, 6 or 12. The arrays own the labels and the window
// gets a reference to each. Right alignment suits the number cells; createControls centres the
// titles, ranks and headers afterwards.
template <std::size_t N>
void CreateLabels(Form4& w, std::array<std::unique_ptr<Label>, N>& labels, const char* name) {
    for (std::size_t i = 0; i < N; ++i) {
        labels[i] = std::make_unique<Label>(std::string(name) + "(" + std::to_string(i) + ")");
        w.add(*labels[i]);
        labels[i]->setTransparent(true);
        labels[i]->setAlignment(Align::Right);
    }
}

// A rule of the grid: ends and thickness in pixels.
struct Rule {
    // The 1-based number passed to Line(), so the table's rows may stand in any order.
    int n;
    // Ends are given as pairs of x, then pairs of y: equal y values make a horizontal rule, equal
    // x values a vertical one. Line9, with x 256 twice and y 8 to 128, divides the two tables.
    std::int16_t x1, x2, y1, y2;
    int width;
};
constexpr std::array<Rule, 20> Rules{{
    {16, 8, 528, 8, 8, 2},      {10, 8, 528, 32, 32, 2},    {1, 8, 528, 48, 48, 2},
    {2, 8, 528, 64, 64, 1},     {3, 8, 528, 80, 80, 1},     {4, 8, 528, 96, 96, 1},
    {5, 8, 528, 112, 112, 1},   {18, 8, 528, 128, 128, 2},  {15, 8, 8, 8, 128, 2},
    {17, 528, 528, 8, 128, 2},  {9, 256, 256, 8, 128, 2},   {6, 32, 32, 32, 128, 2},
    {7, 72, 72, 32, 128, 1},    {8, 128, 128, 32, 128, 1},  {20, 152, 152, 32, 128, 1},
    {11, 280, 280, 32, 128, 2}, {12, 304, 304, 32, 128, 1}, {13, 344, 344, 32, 128, 1},
    {14, 400, 400, 32, 128, 1}, {19, 424, 424, 32, 128, 1},
}};

// A column of the tables: its lefts in the normal and the clear table, and its widths.
struct ColumnPlace {
    std::int16_t normalLeft, clearLeft, valueWidth, headerWidth;
};
constexpr ColumnPlace RankColumnPlace{8, 256, 25, 17};
// The normal table has no level column; the 0 only fills the field, and PlaceLevelColumn reads
// clearLeft.
constexpr ColumnPlace LevelColumnPlace{0, 280, 21, 25};
// The header spans the column from rule to rule, 72 - 32 + 1 = 41. The value cells are 4 narrower,
// so right-aligned numbers stop short of the next rule.
constexpr ColumnPlace LinesColumnPlace{32, 304, 37, 41};
constexpr ColumnPlace ScoreColumnPlace{72, 344, 53, 57};
constexpr ColumnPlace SavesColumnPlace{128, 400, 21, 25};
constexpr ColumnPlace NameColumnPlace{152, 424, 101, 105};

// One more than the row step of 16, so each label overlaps the rule below it; the labels are
// transparent and do not paint it over.
constexpr std::int16_t LabelHeight = 17;
constexpr std::int16_t HeaderTop = 32;
// Place 0 starts at 48 and place 4 at 48 + 64 = 112, in step with the horizontal rules. Change the
// two together.
constexpr std::int16_t PlaceTop(int place) {
    return std::int16_t(48 + 16 * place);
}

// Places one column of both tables: five value cells and the header of each.
void PlaceColumn(std::array<std::unique_ptr<Label>, 12>& labels, const ColumnPlace& c) {
    for (int p = 0; p < RankPlaces; ++p) {
        SetBounds(*labels[p], c.valueWidth, LabelHeight, c.normalLeft, PlaceTop(p));
        SetBounds(*labels[p + ClearOffset], c.valueWidth, LabelHeight, c.clearLeft, PlaceTop(p));
    }
    SetBounds(*labels[NormalHeader], c.headerWidth, LabelHeight, c.normalLeft, HeaderTop);
    SetBounds(*labels[ClearHeader], c.headerWidth, LabelHeight, c.clearLeft, HeaderTop);
}

// LEVELS has six labels and serves the clear table alone, so PlaceColumn, which writes indices up
// to 11, cannot take it.
void PlaceLevelColumn(Form4& w) {
    const ColumnPlace& c = LevelColumnPlace;
    for (int p = 0; p < RankPlaces; ++p) {
        SetBounds(*w.LEVELS[p], c.valueWidth, LabelHeight, c.clearLeft, PlaceTop(p));
    }
    SetBounds(*w.LEVELS[LevelHeader], c.headerWidth, LabelHeight, c.clearLeft, HeaderTop);
}

void SetLabelFonts(Form4& w) {
    // These five arrays share one type, so pointers to them fit in one loop; LEVELS and MODES have
    // other lengths and need their own.
    for (auto* column : {&w.RANKS, &w.LINES, &w.SCORES, &w.NAMES, &w.SAVES}) {
        for (auto& label : *column)
            label->setFontSize(ScaledFontSize(11));
    }
    for (auto& label : w.LEVELS)
        label->setFontSize(ScaledFontSize(11));
    for (auto& title : w.MODES)
        title->setFontSize(ScaledFontSize(16));
}

void LayOut(Form4& w) {
    SizeAndCentreDialog(w, 537, 176);
    w.OKS.setFontSize(ScaledFontSize(10));
    w.RESETS.setFontSize(ScaledFontSize(10));
    // The panel ends at 137, below the last rule at 128; the buttons start at 144, clear of it.
    SetBounds(w.BACKS, 537, 137, 0, 0);
    SetBounds(w.RESETS, 65, 25, 392, 144);
    SetBounds(w.OKS, 65, 25, 464, 144);
    for (const Rule& r : Rules) {
        w.Line(r.n).borderWidth = r.width;
        SetLineEnds(w.Line(r.n), r.x1, r.x2, r.y1, r.y2);
    }
    PlaceColumn(w.RANKS, RankColumnPlace);
    PlaceLevelColumn(w);
    PlaceColumn(w.LINES, LinesColumnPlace);
    PlaceColumn(w.SCORES, ScoreColumnPlace);
    PlaceColumn(w.SAVES, SavesColumnPlace);
    PlaceColumn(w.NAMES, NameColumnPlace);
    SetBounds(*w.MODES[0], 249, 25, 8, 8);
    SetBounds(*w.MODES[1], 273, 25, 256, 8);
    SetLabelFonts(w);
}

// The value cells from the table in memory; an empty name leaves its cell empty.
void FillValueCells(Form4& w) {
    for (int p = 0; p < RankPlaces; ++p) {
        // Levels are stored from 0 and shown from 1, so an emptied row reads 1 here. The array has
        // no mode index because only the clear table shows levels.
        w.LEVELS[p]->setCaption(std::to_string(session.rankLevel[p] + 1));
        for (int m = 0; m < RankModes; ++m) {
            // Place 2 of the clear table (m = 1) goes to label 2 + 5 = 7.
            const int i = p + ClearOffset * m;
            w.LINES[i]->setCaption(std::to_string(session.rankLines[p][m]));
            w.SCORES[i]->setCaption(std::to_string(session.rankScore[p][m]));
            w.SAVES[i]->setCaption(std::to_string(session.rankSaves[p][m]));
            w.NAMES[i]->setCaption(session.rankName[p][m]);
        }
    }
}

// The labels of one table row, at index 0..9 of the five 12-label arrays.
std::array<Label*, 5> RowLabels(Form4& w, int i) {
    return {w.RANKS[i].get(), w.LINES[i].get(), w.SCORES[i].get(), w.SAVES[i].get(),
            w.NAMES[i].get()};
}

// Needs a place in 0..4: a larger one would reach the other table's rows or the headers. Place 3
// in clear mode colours index 8 of the five arrays and LEVELS[3].
void Highlight(Form4& w, std::int16_t place) {
    for (Label* label : RowLabels(w, place + ClearOffset * session.gameMode)) {
        label->setForeColor(HighlightBlue);
    }
    if (session.gameMode == ModeClear) w.LEVELS[place]->setForeColor(HighlightBlue);
}

void ClearHighlight(Form4& w) {
    // All ten rows are reset because the window does not record which one was coloured. The
    // headers are left out, as Highlight does not colour them.
    for (int i = 0; i < 2 * RankPlaces; ++i) {
        for (Label* label : RowLabels(w, i))
            label->setForeColor(ColorBlack);
    }
    for (int p = 0; p < RankPlaces; ++p)
        w.LEVELS[p]->setForeColor(ColorBlack);
}

}  // namespace

Form4::Form4() : Form("Form4") {
    setCaption("成績表");
    fixedBorder = true;
    minimizeBox = false;
    maximizeBox = false;
    closeBox = false;  // only OK closes it
    closeButton = &OKS;
    icon = form1().icon;
    createControls();
    OKS.onClick = OnRankingOkButton;
    OKS.onKeyDown = [](std::int16_t& keyCode, std::int16_t) { OnRankingButtonKeyDown(keyCode); };
    RESETS.onClick = OnRankingResetButton;
    RESETS.onKeyDown = OKS.onKeyDown;
}

void Form4::createControls() {
    // The panel first, so the rules and the labels stand on it.
    add(BACKS);
    BACKS.setBackColor(ColorWhite);
    BACKS.setBorder(1);
    for (int n = 1; n <= 20; ++n) {
        lines_[n - 1] = std::make_unique<LineControl>("Line" + std::to_string(n));
        add(*lines_[n - 1]);
    }
    CreateLabels(*this, MODES, "MODES");
    MODES[0]->setCaption("ノーマル型");
    MODES[1]->setCaption("クリア型");
    for (auto& title : MODES)
        title->setAlignment(Align::Center);
    CreateLabels(*this, RANKS, "RANKS");
    CreateLabels(*this, LEVELS, "LEVELS");
    CreateLabels(*this, LINES, "LINES");
    CreateLabels(*this, SCORES, "SCORES");
    CreateLabels(*this, SAVES, "SAVES");
    CreateLabels(*this, NAMES, "NAMES");
    for (int p = 0; p < RankPlaces; ++p) {
        for (int m = 0; m < RankModes; ++m) {
            // Rank numbers are fixed captions "1" to "5"; FillValueCells leaves them alone, also
            // after a reset.
            RANKS[p + ClearOffset * m]->setCaption(std::to_string(p + 1));
            RANKS[p + ClearOffset * m]->setAlignment(Align::Center);
        }
    }
    for (int h : {NormalHeader, ClearHeader}) {
        RANKS[h]->setCaption("位");
        LINES[h]->setCaption("LINE");
        SCORES[h]->setCaption("SCORE");
        SAVES[h]->setCaption("SV");
        NAMES[h]->setCaption("NAME");
        for (Label* header : {LINES[h].get(), SCORES[h].get(), SAVES[h].get(), NAMES[h].get()}) {
            header->setAlignment(Align::Center);
        }
    }
    LEVELS[LevelHeader]->setCaption("LV");
    LEVELS[LevelHeader]->setAlignment(Align::Center);
    // OK first in the tab order: it holds the focus when the window opens.
    OKS.setCaption("OK");
    OKS.defaultButton = true;
    add(OKS);
    RESETS.setCaption("リセット");
    add(RESETS);
}

Form4* form4() {
    return current;
}

void ShowRankingTable(std::int16_t highlight) {
    // Afresh each time, so no text or colour survives from an earlier opening.
    const auto window = std::make_unique<Form4>();
    Form4& w = *window;
    LayOut(w);
    FillValueCells(w);
    // NoHighlight is 5, one past the last place, so this test lets through places 0..4 and skips
    // the colouring for 5.
    if (highlight < NoHighlight) Highlight(w, highlight);
    w.OKS.setFocus();
    // Set before showModal, which returns only once the window is closed: the button handlers run
    // during that call and find the window through this pointer.
    current = &w;
    platform().showModal(w);
    current = nullptr;
}

void OnRankingOkButton() {
    // Unloading closes the window but does not destroy the object; ShowRankingTable does that when
    // it returns.
    if (current) current->unload();
    ResumeIfPlaying();
    form1().main.setFocus();
}

// The window opens right after a game, often with a game key still held: Return accepts
// the name, and an arrow that moved the focus to "リセット" and a Space that pressed it would
// be a step away from emptying the ranking.
void OnRankingButtonKeyDown(std::int16_t& keyCode) {
    if (IsGameKey(keyCode)) keyCode = 0;
}

void OnRankingResetButton() {
    if (platform().MsgBox(RankingResetQuestion, MsgOkCancelQuestionDefCancel, AppName) !=
        MsgResultOk) {
        return;
    }
    if (current) ClearHighlight(*current);
    EmptyRankingTable();
    WriteRankingTable();
    if (current) FillValueCells(*current);
}

void OnRankingMenu() {
    // Clock and music stop before the modal call; OnRankingOkButton resumes them if a game is
    // being played.
    form1().Timer1.setEnabled(false);
    ControlSound(SoundBgmStop);
    ShowRankingTable(NoHighlight);
}
