// The well renderer's frames beside a plain memory copy of the same number of bytes.

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "display/layout.h"
#include "display/well_renderer.h"
#include "engine/game_session.h"
#include "platform/headless/headless_platform.h"
#include "shell/form1.h"

namespace {

constexpr int ExtraHeight[8] = {0, 39, 78, 117, 156, 194, 233, 272};

// A main window with its start-up picture sizes at the given window size step, and a well
// holding `layers` settled layers (one cell left open in each, so they would not clear) with
// an L block falling just above them.
struct RenderBench {
    HeadlessPlatform hp;

    RenderBench(int step, int layers, std::int16_t design = 2) {
        RecreateForm1();
        Form1& f = form1();
        for (int c = 0; c < 32; ++c)
            SetBounds(*f.work[c], 30, 266, 0, 0);
        SetBounds(*f.work[32], 124, 393, 0, 0);
        session = GameSession{};
        session.blockDesign = design;
        session.screenSize = std::int16_t(step);
        f.scroll_bar.setValue(step);
        SetBounds(f.main, std::int16_t(124 + 12 * step), std::int16_t(393 + ExtraHeight[step]), 0,
                  0);
        for (int z = 0; z < layers; ++z)
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 4; ++x)
                    if ((x + y + z) % 16 != 3)
                        session.wellCells[y][z][x] = std::int16_t(1 + (x + 3 * y + z) % 13);
        const int top = std::min(layers, 15);
        const int cubes[4][3] = {{1, 1, top}, {2, 1, top}, {2, 2, top}, {2, 2, top + 1}};
        session.lastCube = 3;
        for (int i = 0; i < 4; ++i) {
            const auto [x, y, z] = cubes[i];
            session.cubeX[i] = std::int16_t(x);
            session.cubeY[i] = std::int16_t(y);
            session.cubeZ[i] = std::int16_t(z);
            session.wellCells[y][z][x] = 7;
            session.wellMarks[y][z][x] = MarkFalling;
        }
        DrawWell(DrawRebuildCache);
    }

    // Bytes written by one frame at this size: the frame, the 32 columns, the window picture.
    static std::size_t FrameBytes(int step) {
        const std::size_t frame = 120 * 389, columns = 32 * 30 * 266;
        const std::size_t shown = std::size_t(120 + 12 * step) * (389 + ExtraHeight[step]);
        return (frame + columns + shown) * sizeof(Color);
    }
};

void BM_DrawWithFalling(benchmark::State& state) {
    RenderBench bench(int(state.range(0)), 8);
    for (auto _ : state)
        DrawWell(DrawWithFalling);
    state.SetBytesProcessed(std::int64_t(state.iterations()) *
                            RenderBench::FrameBytes(int(state.range(0))));
}
BENCHMARK(BM_DrawWithFalling)->Arg(0)->Arg(7);

void BM_DrawAllCellsFullWell(benchmark::State& state) {
    RenderBench bench(0, 15);
    for (auto _ : state)
        DrawWell(DrawAllCells);
}
BENCHMARK(BM_DrawAllCellsFullWell);

void BM_DrawRebuildCacheFullWell(benchmark::State& state) {
    RenderBench bench(0, 15);
    for (auto _ : state)
        DrawWell(DrawRebuildCache);
}
BENCHMARK(BM_DrawRebuildCacheFullWell);

// The floor to compare with: copying as many bytes as a play frame touches.
void BM_MemcpyOfAPlayFrame(benchmark::State& state) {
    const std::size_t bytes = RenderBench::FrameBytes(int(state.range(0)));
    std::vector<char> from(bytes, 1), to(bytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * bytes);
}
BENCHMARK(BM_MemcpyOfAPlayFrame)->Arg(0)->Arg(7);

}  // namespace

namespace {
void BM_StretchFrameTo7(benchmark::State& state) {
    Bitmap frame(120, 389, 0x123456), main(204, 661);
    for (int y = 0; y < 389; ++y)
        for (int x = 0; x < 120; ++x)
            frame.setPixel(x, y, Color(x * 7 + y * 13));
    for (auto _ : state) {
        StretchBlt(main, 0, 0, 204, 661, frame, 0, 0, 120, 389, RasterOp(state.range(0)));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_StretchFrameTo7)->Arg(SRCCOPY)->Arg(SRCAND);
void BM_CopyFrameTo7(benchmark::State& state) {
    Bitmap frame(204, 661, 0x123456), main(204, 661);
    for (auto _ : state) {
        BitBlt(main, 0, 0, 204, 661, frame, 0, 0, SRCCOPY);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CopyFrameTo7);
}  // namespace
