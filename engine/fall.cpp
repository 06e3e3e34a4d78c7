#include "engine/fall.h"

#include <algorithm>
#include <array>

#include "display/value_displays.h"
#include "display/well_renderer.h"
#include "engine/blocks.h"
#include "engine/clear_mode.h"
#include "engine/game_flow.h"
#include "engine/game_session.h"
#include "platform/platform.h"
#include "shell/form1.h"
#include "shell/sound.h"

namespace {

// A cell is free for the falling block when it is empty or holds one of its own cubes.
bool IsFree(int y, int z, int x) {
    return session.wellCells[y][z][x] == CellEmpty || session.wellMarks[y][z][x] == MarkFalling;
}

bool FallIsBlocked() {
    for (int i = 0; i <= session.lastCube; ++i) {
        const int z = session.cubeZ[i];
        // A cube on the floor is blocked without reading below it.
        if (z == 0 || !IsFree(session.cubeY[i], z - 1, session.cubeX[i])) return true;
    }
    return false;
}

void MoveBlockDown() {
    // Every cube is erased before any is written, since the new cells overlap the old ones.
    for (int i = 0; i <= session.lastCube; ++i) {
        const int y = session.cubeY[i], z = session.cubeZ[i], x = session.cubeX[i];
        session.wellCells[y][z][x] = CellEmpty;
        session.wellMarks[y][z][x] = MarkNone;
    }
    for (int i = 0; i <= session.lastCube; ++i) {
        --session.cubeZ[i];
        const int y = session.cubeY[i], z = session.cubeZ[i], x = session.cubeX[i];
        session.wellCells[y][z][x] = std::int16_t(session.currentBlockType + 1);
        session.wellMarks[y][z][x] = MarkFalling;
    }
}

// Lines and speed lines stop at the limit of their width instead of wrapping.
std::int16_t AddSaturated(std::int16_t value, int k) {
    return std::int16_t(std::min(32767, value + k));
}

using LayerFlags = std::array<bool, PlayLayers>;

bool LayerIsFull(int z) {
    for (int y = 0; y < WellRows; ++y) {
        for (int x = 0; x < WellColumns; ++x) {
            if (session.wellCells[y][z][x] == CellEmpty) return false;
        }
    }
    return true;
}

// Only the layers that hold a cube of the landed block can have become full.
LayerFlags FindFullLayers() {
    LayerFlags full{};
    for (int i = 0; i <= session.lastCube; ++i) {
        const int z = session.cubeZ[i];
        full[z] = LayerIsFull(z);
    }
    return full;
}

// Five rounds: the full layers vanish, reappear, vanish, reappear and vanish, 200 ms each,
// with no window event handled in between.
void BlinkLayers(const LayerFlags& full) {
    for (int round = 0; round < 5; ++round) {
        for (int z = 0; z < PlayLayers; ++z) {
            if (!full[z]) continue;
            for (int y = 0; y < WellRows; ++y) {
                for (int x = 0; x < WellColumns; ++x) {
                    if (round == 0 && session.wellCells[y][z][x] == CellGray) --session.grayLeft;
                    session.wellMarks[y][z][x] = (round % 2 == 0) ? MarkHidden : MarkNone;
                }
            }
        }
        ControlSound(SoundBgmKeepAlive);
        DrawWell(DrawAllCells);
        platform().Sleep(200);
    }
}

// Removes the flagged layers bottom-up. Returns the number removed and whether anything came
// down onto a removed layer's place.
struct Removal {
    int count = 0;
    bool cameDown = false;
};

Removal RemoveLayers(const LayerFlags& full) {
    Removal r;
    for (int j = 0; j < PlayLayers; ++j) {
        if (!full[j]) continue;
        const int at = j - r.count;  // the layers below it that are gone already
        for (int l = at; l <= 15 - r.count; ++l) {
            for (int y = 0; y < WellRows; ++y) {
                for (int x = 0; x < WellColumns; ++x) {
                    if (l == at && session.wellCells[y][l + 1][x] != CellEmpty) r.cameDown = true;
                    session.wellCells[y][l][x] = session.wellCells[y][l + 1][x];
                    session.wellMarks[y][l][x] = session.wellMarks[y][l + 1][x];
                }
            }
        }
        ++r.count;
    }
    return r;
}

// True from a landing's first step until the next block falls (or the game over is done).
// The level-clear card is modal and lets events run; a fall-clock tick that slipped into its
// loop must not start a fall step inside the landing.
bool landing = false;

constexpr std::array<std::int32_t, 5> PointsForLayers{0, 200, 500, 1000, 2000};  // by layers removed

}  // namespace

std::int16_t FallInterval(std::int16_t speedLines) {
    const std::int16_t q = speedLines / 25;
    const std::int16_t p = speedLines % 25;
    if (q <= 3) return std::int16_t(1000 - 200 * q - (30 - 5 * q) * p);
    return std::int16_t(250 - 10 * p);
}

void DropOneStep() {
    if (landing) return;
    if (!FallIsBlocked()) {
        MoveBlockDown();
        if (session.spaceState == SpaceFastDrop) {
            ++session.score;
            ShowScore();
        }
        DrawWell(DrawWithFalling);
        return;
    }
    landing = true;
    struct EndOfLanding {
        ~EndOfLanding() { landing = false; }
    } endOfLanding;
    ControlSound(SoundLand);
    ControlSound(SoundBgmKeepAlive);
    bool aboveRim = false;
    for (int i = 0; i <= session.lastCube; ++i) {
        const int y = session.cubeY[i], z = session.cubeZ[i], x = session.cubeX[i];
        session.wellMarks[y][z][x] = MarkNone;
        if (z >= PlayLayers) aboveRim = true;
    }
    if (aboveRim) {
        RunGameOver();
        return;
    }
    SettleBlock();
}

void SettleBlock() {
    Form1& f = form1();
    // The fall clock restarts with a full interval after every landing.
    f.Timer1.setEnabled(false);

    const LayerFlags full = FindFullLayers();
    if (std::find(full.begin(), full.end(), true) != full.end()) {
        BlinkLayers(full);
        const Removal removed = RemoveLayers(full);
        ControlSound(SoundBgmKeepAlive);
        DrawWell(DrawAllCells);
        if (removed.cameDown) ControlSound(SoundLandAfterClear);

        session.lines = AddSaturated(session.lines, removed.count);
        session.speedLines = AddSaturated(session.speedLines, removed.count);
        ShowLines();
        session.score += PointsForLayers[removed.count];
        ShowScore();
    }

    if (session.gameMode == ModeClear && session.grayLeft == 0) {
        if (EndClearLevel() == LevelEnd::GameEnded) return;
    }

    f.Timer1.setInterval(FallInterval(session.speedLines));
    // A fast drop ends with the landing; Space still counts as held.
    if (session.spaceState == SpaceFastDrop) session.spaceState = SpaceHeld;

    ControlSound(SoundBgmKeepAlive);
    DrawWell(DrawRebuildCache);  // the settled cells have changed
    SpawnNextBlock();
    ControlSound(SoundBgmKeepAlive);
    DrawWell(DrawWithFalling);
    f.Timer1.setEnabled(true);
}
