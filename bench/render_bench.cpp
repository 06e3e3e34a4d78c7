// The well renderer's frames beside a plain memory copy of the same number of bytes.

#include <benchmark/benchmark.h>

#include "bench/bench_well.h"
#include "display/well_renderer.h"
#include "platform/headless/headless_platform.h"

namespace {

// A main window with its start-up picture sizes at the given window size step, and a well
// holding `layers` settled layers with a block falling just above them.
struct RenderBench {
    HeadlessPlatform hp;

    RenderBench(int step, int layers) {
        RecreateForm1();
        session = GameSession{};
        bench::SizePictures(step);
        bench::FillWell(layers);
        DrawWell(DrawRebuildCache);
    }
};

// Arguments: window size step, settled layers.
void BM_DrawWithFalling(benchmark::State& state) {
    const int step = int(state.range(0));
    RenderBench fixture(step, int(state.range(1)));
    for (auto _ : state)
        DrawWell(DrawWithFalling);
    state.SetBytesProcessed(std::int64_t(state.iterations()) *
                            std::int64_t(bench::PlayFrameBytes(step)));
}
BENCHMARK(BM_DrawWithFalling)->Args({0, 8})->Args({7, 8})->Args({0, 15})->Args({7, 15});

void BM_DrawAllCellsFullWell(benchmark::State& state) {
    RenderBench fixture(0, 15);
    for (auto _ : state)
        DrawWell(DrawAllCells);
}
BENCHMARK(BM_DrawAllCellsFullWell);

void BM_DrawRebuildCacheFullWell(benchmark::State& state) {
    RenderBench fixture(0, 15);
    for (auto _ : state)
        DrawWell(DrawRebuildCache);
}
BENCHMARK(BM_DrawRebuildCacheFullWell);

// As many bytes as a play frame at the window size step writes.
void BM_MemcpyOfAPlayFrame(benchmark::State& state) {
    bench::CopyBytes(state, bench::PlayFrameBytes(int(state.range(0))));
}
BENCHMARK(BM_MemcpyOfAPlayFrame)->Arg(0)->Arg(7);

// The frame (120 x 389) onto the largest window's picture, by raster operation.
void BM_StretchFrameToLargestWindow(benchmark::State& state) {
    Bitmap frame(120, 389), main(204, 661);
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            frame.setPixel(x, y, Color(x * 7 + y * 13));
    for (auto _ : state) {
        StretchBlt(main, 0, 0, 204, 661, frame, 0, 0, 120, 389, RasterOp(state.range(0)));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_StretchFrameToLargestWindow)->Arg(SRCCOPY)->Arg(SRCAND)->Arg(SRCINVERT)->Arg(SRCERASE);

// The largest window's picture onto another of its size, by raster operation: the loops alone.
// SRCCOPY is the least the stretch onto that window can cost.
void BM_BlitLargestWindowPicture(benchmark::State& state) {
    Bitmap from(204, 661, 0x123456), to(204, 661, 0x0F33CC);
    for (auto _ : state) {
        BitBlt(to, 0, 0, 204, 661, from, 0, 0, RasterOp(state.range(0)));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BlitLargestWindowPicture)->Arg(SRCCOPY)->Arg(SRCAND)->Arg(SRCINVERT)->Arg(SRCERASE);

}  // namespace
