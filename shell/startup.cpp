#include "shell/startup.h"

#include <exception>

#include "engine/game_session.h"
#include "platform/platform.h"
#include "platform/settings_store.h"
#include "records/records.h"
#include "shell/sound.h"

namespace {

constexpr char PathSeparator = '/';

// Reading the ranking and the slots shares one failure path: whatever was read stays, the
// rest is left unread, and no slot caption can be trusted any more.
void ReadRecords(const std::function<void()>& readRanking,
                 const std::function<void(std::int16_t)>& scanSlot) {
    try {
        readRanking();
        for (std::int16_t n = 1; n <= SlotCount; ++n)
            scanSlot(n);
    } catch (const std::exception&) {  // whatever failed, the window must still come up
        for (std::int16_t n = 1; n <= SlotCount; ++n)
            ShowSlotCaption(n, SlotNoData, SlotRecord{}, "");
    }
}

}  // namespace

std::string FolderWithSeparator(std::string folder) {
    if (folder.empty() || folder.back() != PathSeparator) folder += PathSeparator;
    return folder;
}

void RunStartup(const std::function<void()>& readRanking,
                const std::function<void(std::int16_t slotNumber)>& scanSlot) {
    session.appPath = FolderWithSeparator(platform().programFolder());
    // Its answer does not matter: without the music file the game simply plays silently.
    OpenMusicDevice();
    // The ranking and the options come from one reading of the store.
    const SettingsReading reading(AppName);
    ReadRecords(readRanking, scanSlot);
    LoadSettings();
}

void Main() {
    RunStartup(ReadRankingTable, ScanSlot);
}
