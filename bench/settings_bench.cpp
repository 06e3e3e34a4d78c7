// The cost of the writes to the settings store, against a real INI file in a temporary
// folder: the whole ranking after a name prompt or a reset, and the options at shutdown.
#include <benchmark/benchmark.h>

#include "bench/temp_folder.h"
#include "engine/game_session.h"
#include "platform/headless/headless_platform.h"
#include "platform/settings_store.h"
#include "records/ranking.h"
#include "records/records.h"
#include "shell/form1.h"
#include "shell/startup.h"

namespace {

struct StoreHarness {
    HeadlessPlatform hp;
    bench::TempFolder folder;
    StoreHarness() {
        SetSettingsFolder(folder.path);
        RecreateForm1();
        session = GameSession{};
        EmptyRankingTable();
        session.blockEnabled.fill(1);
    }
};

// Every value changes from one call to the next, so each call really rewrites the file.
void BM_WriteRankingTable(benchmark::State& state) {
    StoreHarness h;
    std::int32_t round = 0;
    for (auto _ : state) {
        ++round;
        for (int p = 0; p < RankPlaces; ++p) {
            session.rankScore[p][0] = round * 10 + p;
            session.rankName[p][1] = "name " + std::to_string(round);
        }
        WriteRankingTable();
    }
}
BENCHMARK(BM_WriteRankingTable)->Unit(benchmark::kMillisecond);

// The close of an idle main window: the music device's close, then the seven options.
void BM_ShutdownWrite(benchmark::State& state) {
    StoreHarness h;
    std::int16_t round = 0;
    for (auto _ : state) {
        round = std::int16_t((round + 1) % 8);
        session.screenSize = round;
        session.soundOff = std::int16_t(round % 4);
        bool cancel = false;
        OnMainWindowUnload(cancel);
    }
}
BENCHMARK(BM_ShutdownWrite)->Unit(benchmark::kMillisecond);

}  // namespace
