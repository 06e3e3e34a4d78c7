#include "engine/clear_mode.h"

#include "display/value_displays.h"
#include "engine/game_flow.h"
#include "engine/game_session.h"
#include "shell/form1.h"
#include "shell/info_dialog.h"
#include "shell/sound.h"

namespace {
constexpr std::int16_t LastLevel = 31;  // shown as LEVEL 32
}

void PlaceGrayBlocks(std::int16_t levelIndex) {
    const int topLayer = levelIndex / 2;
    for (int d = 0; d <= topLayer; ++d) {
        const int n = (d == topLayer && levelIndex % 2 == 0) ? 2 : 4;
        for (int block = 0; block < n; ++block) {
            int x, y;
            do {
                x = int(Rnd() * 4);
                y = int(Rnd() * 4);
            } while (session.wellCells[y][d][x] == CellGray);
            session.wellCells[y][d][x] = CellGray;
        }
    }
    session.grayLeft = std::int16_t(2 * levelIndex + 2);
}

LevelEnd EndClearLevel() {
    ControlSound(SoundBgmRewind);
    ShowInfoDialog(InfoLevelClear);
    // The card's OK has switched the fall clock on; no tick may come before the next level
    // stands, and the landing restarts the clock with a full interval at its end.
    form1().Timer1.setEnabled(false);
    if (session.level >= LastLevel) {
        RunGameOver();
        return LevelEnd::GameEnded;
    }
    ControlSound(SoundBgmPlay);
    session.wellCells = {};
    session.wellMarks = {};
    session.speedLines = 0;
    ++session.level;
    PlaceGrayBlocks(session.level);
    ShowLevel();
    session.spaceState = SpaceUp;
    session.lastRotateKey = 0;
    return LevelEnd::NextLevel;
}
