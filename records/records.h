#pragma once
// Save slots, loading a saved game, and the ranking table with its window.

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "engine/game_session.h"

// A slot file that cannot be opened or read, or a stored ranking value that does not convert
// to its field's width. Start-up catches it and captions every slot as holding no data.
struct RecordsFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

constexpr int SlotCount = 5;

// The verdict on a slot file's contents.
enum SlotState : std::int16_t {
    SlotInvalid = 0,  // some value outside its accepted range
    SlotNoData = 1,   // every value in range, but no block type enabled
    SlotValid = 2,
};

// One saved game as it stands in its file: the counters, the options in force and the
// settled cells (the falling block's cells as empty). Each field is named after the session
// field it is copied from and to.
struct SlotRecord {
    std::int16_t gameMode = 0;
    std::int16_t level = 0;
    std::int16_t lines = 0;
    std::int16_t savedScoreHigh = 0;
    std::int16_t savedScoreLow = 0;
    std::int16_t saveCount = 0;  // this save included
    std::int16_t blockDesign = 0;
    std::int16_t grayLeft = 0;
    std::int16_t speedLines = 0;
    std::int16_t nextBlockType = 0;
    std::int16_t currentBlockType = 0;
    std::int16_t mouseOff = 0;
    std::int16_t nextHidden = 0;
    std::int16_t soundOff = 0;
    std::int16_t screenSize = 0;
    std::array<std::int16_t, BlockTypeCount> blockEnabled{};
    WellGrid wellCells{};  // [y][z][x], all 19 layers
};

// Captions both menu entries of slot slotNumber (1..5), save_file and load_file, by the
// state: the error or no-data form, or the game's mode and progress with `time`.
void ShowSlotCaption(std::int16_t slotNumber, SlotState state, const SlotRecord& record,
                     const std::string& time);

// Start-up: reads slot file slotNumber (1..5), creating it empty when missing, and captions
// both of its menu entries; changes no session field. Throws RecordsFailure when the file
// cannot be opened or read, or its time stamp cannot be read (the file closed by then).
void ScanSlot(std::int16_t slotNumber);
// Menu save_file(slotIndex): asks, then saves the game to slot slotIndex + 1.
void SaveGameToSlot(std::int16_t slotIndex);
// Menu load_file(slotIndex): asks, then replaces the game with slot slotIndex + 1's and runs it.
void LoadGameFromSlot(std::int16_t slotIndex);

// Start-up: fills the ranking table from the settings store, each value stored as soon as it
// is read. Throws RecordsFailure at a number that does not fit its field; the values read
// before it stay.
void ReadRankingTable();
// Writes all 45 ranking values to the settings store in one rewrite of its file. True when
// they are on disk; on false the table in memory stands and nothing is shown to the player.
bool WriteRankingTable();
// A finished game that ranks at place (0..4) of its mode's table: moves the lower rows down,
// asks for the name, stores the table and shows it with the new row highlighted.
void InsertRankingEntry(std::int16_t place);
// Menu ranking: stops the fall clock and the music and shows the table without highlight.
void OnRankingMenu();
