#pragma once
// The well the frame benchmarks draw: settled layers with an L block falling above them, and
// the bytes a play frame writes, for the plain copy they are measured against.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include <benchmark/benchmark.h>

#include "display/layout.h"
#include "engine/game_session.h"
#include "shell/form1.h"

namespace bench {

constexpr int ExtraHeight[8] = {0, 39, 78, 117, 156, 194, 233, 272};

// The renderer's pictures at their start-up sizes, `main` at window size `step` (0..7).
inline void SizePictures(int step) {
    Form1& f = form1();
    for (int c = 0; c < 32; ++c)
        SetBounds(*f.work[c], 30, 266, 0, 0);
    SetBounds(*f.work[32], 124, 393, 0, 0);
    session.screenSize = std::int16_t(step);
    f.scroll_bar.setValue(step);
    SetBounds(f.main, std::int16_t(124 + 12 * step), std::int16_t(393 + ExtraHeight[step]), 0, 0);
}

// `layers` settled layers (one cell left open in each, so they would not clear) and an L
// block falling just above them.
inline void FillWell(int layers, std::int16_t design = 2) {
    session.blockDesign = design;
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
}

// Bytes a play frame writes at window size `step`, counted as the whole pictures: the frame,
// the 32 cached columns composited onto it, the window picture.
inline std::size_t PlayFrameBytes(int step) {
    const std::size_t frame = 120 * 389, columns = 32 * 30 * 266;
    const std::size_t shown = std::size_t(120 + 12 * step) * (389 + ExtraHeight[step]);
    return (frame + columns + shown) * sizeof(std::uint32_t);
}

// The floor to compare with: a plain memory copy of `bytes`.
inline void CopyBytes(benchmark::State& state, std::size_t bytes) {
    std::vector<char> from(bytes, 1), to(bytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes));
}

}  // namespace bench
