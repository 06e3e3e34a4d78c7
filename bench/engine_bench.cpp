// The cost of the game's rules alone: the renderer and the sound are measured elsewhere.
#include <benchmark/benchmark.h>

#include "engine/blocks.h"
#include "engine/fall.h"
#include "engine/game_session.h"
#include "platform/headless/headless_platform.h"
#include "shell/form1.h"

namespace {

// hp is a member, so it is built before the constructor body and is there when RecreateForm1 runs.
struct Harness {
    HeadlessPlatform hp;  // its pauses cost no real time
    Harness() {
        RecreateForm1();
        session = GameSession{};
        // Has to follow the reset of session, which would overwrite these flags.
        session.blockEnabled.fill(1);
        SeedRandom(7);
    }
};

// Expects cleared grids. lastCube is an index, so 0 means one cube, and the cell value is the
// block type plus one (8 gives 9).
void PutFallingCube(int x, int y, int z) {
    session.currentBlockType = 8;
    session.lastCube = 0;
    session.cubeX[0] = std::int16_t(x);
    session.cubeY[0] = std::int16_t(y);
    session.cubeZ[0] = std::int16_t(z);
    session.wellCells[y][z][x] = 9;
    session.wellMarks[y][z][x] = MarkFalling;
}

void BM_FallStep(benchmark::State& state) {
    Harness h;
    for (auto _ : state) {
        state.PauseTiming();
        // Without this untimed clearing, blocks from earlier iterations would pile up and the
        // timed step would no longer start from an empty well.
        session.wellCells = {};
        session.wellMarks = {};
        PlaceBlock(0);
        state.ResumeTiming();
        DropOneStep();
    }
}
BENCHMARK(BM_FallStep);

// A landing that completes two layers: the test, the (virtual) blink, the removal, the score,
// the next spawn.
void BM_LandingWithRemoval(benchmark::State& state) {
    Harness h;
    for (auto _ : state) {
        state.PauseTiming();
        session.wellCells = {};
        session.wellMarks = {};
        // Fills 15 of the 16 cells in layers 0 and 1; only the column x = 0, y = 0 stays open.
        for (int z = 0; z < 2; ++z)
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 4; ++x) session.wellCells[y][z][x] = (x || y) ? 1 : 0;
        session.wellCells[0][1][0] = 0;
        // Two cubes stand upright in the open column at z = 0 and 1, so the landing fills both
        // layers at once.
        session.currentBlockType = 9;
        session.lastCube = 1;
        for (int i = 0; i < 2; ++i) {
            session.cubeX[i] = 0;
            session.cubeY[i] = 0;
            session.cubeZ[i] = std::int16_t(i);
            session.wellCells[0][i][0] = 10;
            session.wellMarks[0][i][0] = MarkFalling;
        }
        state.ResumeTiming();
        DropOneStep();
    }
}
BENCHMARK(BM_LandingWithRemoval);

void BM_LandingWithoutRemoval(benchmark::State& state) {
    Harness h;
    for (auto _ : state) {
        state.PauseTiming();
        session.wellCells = {};
        session.wellMarks = {};
        // The cube already lies on the floor, so the timed step lands it; one cell of 16 completes
        // no layer.
        PutFallingCube(2, 1, 0);
        state.ResumeTiming();
        DropOneStep();
    }
}
BENCHMARK(BM_LandingWithoutRemoval);

}  // namespace
