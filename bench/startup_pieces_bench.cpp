// The pieces of the start-up that run before the main window shows: the pictures, the
// ranking read and the slot scan, against real files in a temporary folder.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QImage>

#include "bench/temp_folder.h"
#include "display/pictures.h"
#include "engine/game_session.h"
#include "platform/headless/headless_platform.h"
#include "platform/settings_store.h"
#include "records/ranking.h"
#include "records/records.h"
#include "records/save_slots.h"
#include "resources/art_pictures.h"
#include "shell/form1.h"

namespace {

struct Harness {
    HeadlessPlatform hp;
    bench::TempFolder folder;
    Harness() {
        SetSettingsFolder(folder.path);
        RecreateForm1();
        session = GameSession{};
        session.appPath = folder.path + "/";
    }
};

void BM_UnpackSpriteSheet(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(UnpackPicture(SpriteSheetPicture()));
}
BENCHMARK(BM_UnpackSpriteSheet)->Unit(benchmark::kMicrosecond);

// The yardstick: the same sheet decoded from a PNG file, its format named so that Qt probes
// no other decoder.
void BM_DecodeSpriteSheetPng(benchmark::State& state) {
    const Bitmap sheet = UnpackPicture(SpriteSheetPicture());
    QImage image(sheet.width(), sheet.height(), QImage::Format_RGB32);
    for (int y = 0; y < sheet.height(); ++y)
        for (int x = 0; x < sheet.width(); ++x)
            image.setPixel(x, y, 0xFF000000u | sheet.pixel(x, y));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    for (auto _ : state)
        benchmark::DoNotOptimize(QImage::fromData(png, "PNG"));
}
BENCHMARK(BM_DecodeSpriteSheetPng)->Unit(benchmark::kMicrosecond);

// All three pictures into a fresh main window's boxes.
void BM_LoadFormPictures(benchmark::State& state) {
    HeadlessPlatform hp;
    RecreateForm1();
    for (auto _ : state)
        LoadFormPictures(form1());
}
BENCHMARK(BM_LoadFormPictures)->Unit(benchmark::kMicrosecond);

// A full table in the store; read with one opening of the store (1) or one per value (0).
void BM_ReadRankingTable(benchmark::State& state) {
    Harness h;
    EmptyRankingTable();
    for (int p = 0; p < RankPlaces; ++p)
        session.rankScore[p][0] = 1000 * (5 - p);
    WriteRankingTable();
    for (auto _ : state) {
        if (state.range(0)) {
            const SettingsReading reading("VULMEK");
            ReadRankingTable();
        } else {
            ReadRankingTable();
        }
    }
}
BENCHMARK(BM_ReadRankingTable)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The five slots, each holding a saved game.
void BM_ScanSlots(benchmark::State& state) {
    Harness h;
    SlotRecord record;
    record.blockEnabled[0] = 1;
    record.lines = 37;
    for (std::int16_t n = 1; n <= SlotCount; ++n)
        WriteSlotFile(n, record);
    for (auto _ : state)
        for (std::int16_t n = 1; n <= SlotCount; ++n)
            ScanSlot(n);
}
BENCHMARK(BM_ScanSlots)->Unit(benchmark::kMicrosecond);

}  // namespace
