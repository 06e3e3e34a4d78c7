#include "engine/view.h"

#include "display/well_renderer.h"
#include "engine/game_flow.h"
#include "engine/game_session.h"
#include "shell/form1.h"
#include "shell/sound.h"

namespace {

constexpr int RevealedAll = 19;  // sectionLayer once every layer is shown again

// Raises (+2) or lowers (-2) the marks of every cell of the layers from..to.
void ShiftMarks(int from, int to, int by) {
    for (int y = 0; y < WellRows; ++y)
        for (int z = from; z <= to; ++z)
            for (int x = 0; x < WellColumns; ++x) session.wellMarks[y][z][x] += by;
}

// Shows layer z again; true when it holds anything.
bool RevealLayer(int z) {
    bool occupied = false;
    for (int y = 0; y < WellRows; ++y) {
        for (int x = 0; x < WellColumns; ++x) {
            session.wellMarks[y][z][x] -= MarkHidden;
            if (session.wellCells[y][z][x] != CellEmpty) occupied = true;
        }
    }
    return occupied;
}

void EndCrossSection(Form1& f) {
    ControlSound(SoundBgmPlay);
    session.sectionLayer = 0;
    session.gameState = GamePlaying;
    if (session.spaceState == SpaceFastDrop) session.spaceState = SpaceHeld;
    session.lastRotateKey = 0;
    f.lblPause.setVisible(false);
    f.s_button.setCaption("一時停止");
    f.start.setCaption("一時停止");
    f.Timer1.setEnabled(true);
    DrawWell(DrawRebuildCache);
    DrawWell(DrawWithFalling);
}

}  // namespace

void RotateView() {
    Form1& f = form1();
    f.main.setFocus();
    if (session.gameState == GamePlaying) PauseGame();

    // Column x, row y moves to column y, row 3 - x: a clockwise quarter turn seen from above.
    const WellGrid cells = session.wellCells;
    const WellGrid marks = session.wellMarks;
    for (int z = 0; z < WellLayers; ++z) {
        for (int y = 0; y < WellRows; ++y) {
            for (int x = 0; x < WellColumns; ++x) {
                session.wellCells[y][z][x] = cells[x][z][3 - y];
                session.wellMarks[y][z][x] = marks[x][z][3 - y];
            }
        }
    }
    for (int i = 0; i <= session.lastCube; ++i) {
        const std::int16_t oldX = session.cubeX[i];
        session.cubeX[i] = session.cubeY[i];
        session.cubeY[i] = std::int16_t(3 - oldX);
    }
    // The cache is rebuilt by the resume.
    DrawWell(DrawAllCells);
}

void StepCrossSection(std::int16_t sectionMode) {
    Form1& f = form1();
    f.main.setFocus();
    if (sectionMode == SectionRevealRest) {
        if (session.sectionLayer == 0) return;
        ShiftMarks(session.sectionLayer, WellLayers - 1, -MarkHidden);
        DrawWell(DrawAllCells);
        return;
    }

    if (session.sectionLayer == 0) {
        PauseGame();
        ShiftMarks(0, WellLayers - 1, MarkHidden);
    }
    // Each press reveals the empty layers up to and including the next occupied one.
    for (;;) {
        if (session.sectionLayer == RevealedAll) {
            EndCrossSection(f);
            return;
        }
        const bool occupied = RevealLayer(session.sectionLayer);
        if (occupied) DrawWell(DrawAllCells);
        ++session.sectionLayer;
        if (occupied) return;
    }
}
