#pragma once
// Save slots, loading a saved game, and the ranking table with its window.

#include <cstdint>

void SaveGameToSlot(std::int16_t slotIndex);  // menu save_file(slotIndex), slot slotIndex + 1
void LoadGameFromSlot(std::int16_t slotIndex);
// Start-up: reads slot file slotNumber (1..5) and captions both of its menu entries.
void ScanSlot(std::int16_t slotNumber);
void ReadRankingTable();
// Asks for the name, stores the table and shows it with the new row highlighted.
void InsertRankingEntry(std::int16_t place);
void OnRankingMenu();
