#pragma once
// The program's start-up, settings and shutdown.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/app_name.h"

// Program folder, music device, ranking, slot captions, then LoadSettings.
void Main();
// Main's steps, with the two reading steps handed in (Main gives ReadRankingTable and
// ScanSlot). A RecordsFailure from either ends both: every slot is then captioned as holding
// no data, and start-up goes on with the settings.
void RunStartup(const std::function<void()>& readRanking,
                const std::function<void(std::int16_t slotNumber)>& scanSlot);
// The program folder as appPath holds it: ending with the separator "/", never with two.
std::string FolderWithSeparator(std::string folder);

// Reads and applies the seven options, lays out and shows the main window.
void LoadSettings();
// The main window is about to close; cancel keeps it open.
void OnMainWindowUnload(bool& cancel);
void OnEndMenu();
