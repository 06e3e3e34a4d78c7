/*
 * Captions a slot as "NO DATA" in both the save and the load menu; the other functions have empty
 * bodies.
 */
#include "records/records.h"

#include <string>

#include "shell/form1.h"

// The save slots and the ranking table are still to come.
void SaveGameToSlot(std::int16_t slotIndex) {}
void LoadGameFromSlot(std::int16_t slotIndex) {}
void ScanSlot(std::int16_t slotNumber) {}
void ReadRankingTable() {}
void InsertRankingEntry(std::int16_t place) {}
void OnRankingMenu() {}

void ShowNoDataCaption(std::int16_t slotNumber) {
    const std::string caption = "File " + std::to_string(slotNumber) + " : NO DATA";
    // Slots count from 1 and the menu arrays from 0, so slot 3 captions entry 2.
    form1().save_file[slotNumber - 1]->setCaption(caption);
    form1().load_file[slotNumber - 1]->setCaption(caption);
}
