#include "records/records.h"

// The save slots and the ranking table are still to come.
void SaveGameToSlot(std::int16_t slotIndex) {}
void LoadGameFromSlot(std::int16_t slotIndex) {}
void ScanSlot(std::int16_t slotNumber) {}
void ReadRankingTable() {}
void InsertRankingEntry(std::int16_t place) {}
void OnRankingMenu() {}
