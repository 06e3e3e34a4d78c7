#pragma once
// Save slots, loading a saved game, and the ranking table with its window.

#include <cstdint>
#include <stdexcept>

void SaveGameToSlot(std::int16_t slotIndex);  // menu save_file(slotIndex), slot slotIndex + 1
void LoadGameFromSlot(std::int16_t slotIndex);
// Start-up: reads slot file slotNumber (1..5) and captions both of its menu entries.
void ScanSlot(std::int16_t slotNumber);
void ReadRankingTable();

// How ScanSlot and ReadRankingTable report that they could not read on (a slot file that
// cannot be opened or read, a stored ranking value that does not convert); they close what
// they opened before it leaves them.
struct RecordsFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// Captions both menu entries of slot slotNumber (1..5) as holding no data: "File n : NO DATA".
void ShowNoDataCaption(std::int16_t slotNumber);
// Asks for the name, stores the table and shows it with the new row highlighted.
void InsertRankingEntry(std::int16_t place);
void OnRankingMenu();
