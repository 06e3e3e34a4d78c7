#include "engine/input.h"

#include <cmath>
#include <optional>

#include "display/well_renderer.h"
#include "engine/fall.h"
#include "engine/game_session.h"
#include "platform/controls.h"
#include "platform/platform.h"
#include "shell/form1.h"
#include "shell/sound.h"

namespace {

bool SpaceIsDown() {
    return session.spaceState == SpaceHeld || session.spaceState == SpaceFastDrop;
}

// A cell is taken when it holds a cube that is not one of the falling block's own.
bool IsTaken(int y, int z, int x) {
    return session.wellCells[y][z][x] != CellEmpty && session.wellMarks[y][z][x] != MarkFalling;
}

void EraseFallingBlock() {
    for (int i = 0; i <= session.lastCube; ++i) {
        const int y = session.cubeY[i], z = session.cubeZ[i], x = session.cubeX[i];
        session.wellCells[y][z][x] = CellEmpty;
        session.wellMarks[y][z][x] = MarkNone;
    }
}

void WriteFallingBlock() {
    for (int i = 0; i <= session.lastCube; ++i) {
        const int y = session.cubeY[i], z = session.cubeZ[i], x = session.cubeX[i];
        session.wellCells[y][z][x] = std::int16_t(session.currentBlockType + 1);
        session.wellMarks[y][z][x] = MarkFalling;
    }
}

// --- The fast drop

// Fall steps without a pause, with the window's events let in after each, until Space is
// released, the block lands or the game stops being played.
void RunFastDrop() {
    Form1& f = form1();
    session.spaceState = SpaceFastDrop;
    f.Timer1.setEnabled(false);
    f.Timer2.setEnabled(false);
    f.Timer3.setEnabled(false);
    do {
        ControlSound(SoundBgmKeepAlive);  // Timer3 is off meanwhile
        DropOneStep();
        // Once the main window has closed (inside a game over or during the pump), nothing
        // of it may be touched any more.
        if (platform().quitting()) return;
        platform().DoEvents();
        if (platform().quitting()) return;
    } while (session.spaceState == SpaceFastDrop && session.gameState == GamePlaying);
    if (session.gameState == GamePlaying) {
        f.Timer1.setEnabled(true);
        if (session.soundOff < BgmOff) f.Timer3.setEnabled(true);
    }
}

// --- The move

struct Shift {
    int dx, dy;
};

// 37 left, 38 back, 39 right, 40 front.
Shift ShiftFor(std::int16_t arrow) {
    switch (arrow) {
        case VK_LEFT:
            return {-1, 0};
        case VK_RIGHT:
            return {1, 0};
        case VK_UP:
            return {0, 1};
        default:
            return {0, -1};
    }
}

bool TryMove(std::int16_t arrow) {
    const Shift s = ShiftFor(arrow);
    for (int i = 0; i <= session.lastCube; ++i) {
        const int x = session.cubeX[i] + s.dx, y = session.cubeY[i] + s.dy;
        if (x < 0 || x >= WellColumns || y < 0 || y >= WellRows) return false;
        if (IsTaken(y, session.cubeZ[i], x)) return false;
    }
    // All cubes go before any is written, since the new cells overlap the old ones.
    EraseFallingBlock();
    for (int i = 0; i <= session.lastCube; ++i) {
        session.cubeX[i] = std::int16_t(session.cubeX[i] + s.dx);
        session.cubeY[i] = std::int16_t(session.cubeY[i] + s.dy);
    }
    WriteFallingBlock();
    return true;
}

// --- The turn: a quarter turn about the pivot (cube 0), pushed off the walls along the
// horizontal axis that changes.

// The plane of a turn: h is x (37, 39) or y (38, 40), the other horizontal axis stays.
// sign +1 (37, 40): h' = -dz, dz' = dh; sign -1 (39, 38): h' = dz, dz' = -dh.
struct TurnPlane {
    CubeList GameSession::*cube;     // cubeX or cubeY
    CubeList GameSession::*offset;   // offsetX or offsetY
    CubeList GameSession::*rotated;  // rotatedX or rotatedY
    int sign;
};

TurnPlane PlaneFor(std::int16_t arrow) {
    switch (arrow) {
        case VK_LEFT:
            return {&GameSession::cubeX, &GameSession::offsetX, &GameSession::rotatedX, 1};
        case VK_RIGHT:
            return {&GameSession::cubeX, &GameSession::offsetX, &GameSession::rotatedX, -1};
        case VK_DOWN:
            return {&GameSession::cubeY, &GameSession::offsetY, &GameSession::rotatedY, 1};
        default:
            return {&GameSession::cubeY, &GameSession::offsetY, &GameSession::rotatedY, -1};
    }
}

struct Offset {
    int h, z;
};

// The turned offset of cube i from the pivot; the pivot's own is always 0.
Offset TurnedOffset(const TurnPlane& p, int i) {
    if (i == 0) return {0, 0};
    const int dh = (session.*p.offset)[i], dz = session.offsetZ[i];
    return {-p.sign * dz, p.sign * dh};
}

// Notes each cube's offsets and finds the push that keeps the turned block inside the walls
// (at most one of low and high is non-zero). None when a cube would go below the floor.
std::optional<int> FindWallPush(const TurnPlane& p) {
    const int h0 = (session.*p.cube)[0], z0 = session.cubeZ[0];
    int low = 0, high = 0;
    for (int i = 1; i <= session.lastCube; ++i) {
        (session.*p.offset)[i] = std::int16_t((session.*p.cube)[i] - h0);
        session.offsetZ[i] = std::int16_t(session.cubeZ[i] - z0);
        const Offset turned = TurnedOffset(p, i);
        const int h = h0 + turned.h;
        if (h < 0 && h < low) low = h;
        if (h > 3 && h - 3 > high) high = h - 3;
        if (z0 + turned.z < 0) return std::nullopt;
    }
    return -low - high;
}

// Stores every cube's target in the rotated lists; false when one of them is taken.
bool FindTurnTargets(const TurnPlane& p, int push) {
    const int h0 = (session.*p.cube)[0], z0 = session.cubeZ[0];
    const bool alongX = p.cube == &GameSession::cubeX;
    for (int i = 0; i <= session.lastCube; ++i) {
        const Offset turned = TurnedOffset(p, i);
        const int h = h0 + turned.h + push, z = z0 + turned.z;
        const int x = alongX ? h : session.cubeX[i];
        const int y = alongX ? session.cubeY[i] : h;
        if (IsTaken(y, z, x)) return false;
        (session.*p.rotated)[i] = std::int16_t(h);
        session.rotatedZ[i] = std::int16_t(z);
    }
    return true;
}

void CommitTurn(const TurnPlane& p) {
    EraseFallingBlock();
    for (int i = 0; i <= session.lastCube; ++i) {
        (session.*p.cube)[i] = (session.*p.rotated)[i];
        session.cubeZ[i] = session.rotatedZ[i];
    }
    WriteFallingBlock();
}

// Tries the turned block at its pushed place, and commits it only when every target is free.
bool TryTurn(std::int16_t arrow) {
    const TurnPlane plane = PlaneFor(arrow);
    const std::optional<int> push = FindWallPush(plane);
    if (!push || !FindTurnTargets(plane, *push)) return false;
    CommitTurn(plane);
    return true;
}

// --- The mouse

// lastMouseY is an Integer; the conversion rounds halves to even (lrint's default mode).
std::int16_t RoundedY(float y) {
    return std::int16_t(std::lrint(y));
}

void SendKey(std::int16_t keyCode) {
    HandleKeyDown(keyCode);
}

// A move of more than 15 pixels from the last recorded point sends one key; returns whether
// it did (the point is then recorded, whatever the key did).
std::int16_t FifteenPixelKey(float x, float y) {
    if (x < session.lastMouseX - 15) return VK_LEFT;
    if (x > session.lastMouseX + 15) return VK_RIGHT;
    if (y < session.lastMouseY - 15) return VK_UP;
    if (y > session.lastMouseY + 15) return VK_DOWN;
    return 0;
}

bool ApplyFifteenPixelRule(float x, float y) {
    const std::int16_t key = FifteenPixelKey(x, y);
    if (key == 0) return false;
    SendKey(key);
    session.lastMouseX = x;
    session.lastMouseY = RoundedY(y);
    return true;
}

// Every event inside a band along the picture's edges moves one cell toward that edge; the
// bands are a quarter of the picture's width wide, also at the top and the bottom.
void ApplyEdgeZones(float x, float y) {
    const PictureBox& main = form1().main;
    const double q = main.width() / 4.0;
    const double column = std::floor(x / q);
    if (session.spaceState == SpaceUp && column == 0) {
        SendKey(VK_LEFT);
        session.lastMouseX = x;
    }
    if (session.spaceState == SpaceUp && column == 3) {
        SendKey(VK_RIGHT);
        session.lastMouseX = x;
    }
    if (session.spaceState == SpaceUp && y < q) {
        SendKey(VK_UP);
        session.lastMouseY = RoundedY(y);
    }
    if (session.spaceState == SpaceUp && y > main.height() - q) {
        SendKey(VK_DOWN);
        session.lastMouseY = RoundedY(y);
    }
}

bool MouseControlOff() {
    return session.mouseOff != 0;
}

}  // namespace

bool IsSpace(std::int16_t keyCode) {
    return keyCode == VK_SPACE || keyCode == VK_PROCESSKEY;
}

bool IsArrow(std::int16_t keyCode) {
    return keyCode >= VK_LEFT && keyCode <= VK_DOWN;
}

void HandleKeyDown(std::int16_t keyCode) {
    // While paused, Space may already be pressed, so the arrows turn after the resume.
    if (session.gameState == GamePaused && session.spaceState == SpaceUp && IsSpace(keyCode)) {
        session.spaceState = SpaceHeld;
        return;
    }
    if (session.gameState != GamePlaying || session.gameOver == 1) return;
    if (!IsGameKey(keyCode)) return;
    // Auto-repeat of a held Space does nothing; a running fast drop does not start again.
    if (SpaceIsDown() && IsSpace(keyCode)) return;
    // A held arrow turns once; with the left button held the same turn may repeat.
    if (SpaceIsDown() && keyCode == session.lastRotateKey && session.mouseHeld == 0) return;

    if (session.spaceState == SpaceUp) {
        if (IsSpace(keyCode) && form1().Timer2.enabled()) {
            RunFastDrop();
        } else if (IsSpace(keyCode)) {
            session.spaceState = SpaceHeld;
            form1().Timer2.setEnabled(true);  // opens the double-press window
        } else if (TryMove(keyCode)) {
            DrawWell(DrawWithFalling);
            ControlSound(SoundBgmKeepAlive);
        }
        return;
    }
    if (TryTurn(keyCode)) {
        session.lastRotateKey = keyCode;
        ControlSound(SoundRotate);
        DrawWell(DrawWithFalling);
        ControlSound(SoundBgmKeepAlive);
    }
}

void HandleKeyUp(std::int16_t keyCode) {
    if (IsSpace(keyCode)) {
        session.spaceState = SpaceUp;
        session.lastRotateKey = 0;
    }
    if (keyCode == session.lastRotateKey) session.lastRotateKey = 0;
}

void OnMainKeyDown(std::int16_t keyCode, std::int16_t shift) {
    HandleKeyDown(keyCode);
}

void OnMainKeyUp(std::int16_t keyCode, std::int16_t shift) {
    HandleKeyUp(keyCode);
}

void OnMainMouseDown(std::int16_t button, std::int16_t shift, float x, float y) {
    if (MouseControlOff() || button != MouseLeft) return;
    session.mouseHeld = 1;
    HandleKeyDown(VK_SPACE);
}

void OnMainMouseUp(std::int16_t button, std::int16_t shift, float x, float y) {
    if (MouseControlOff() || button != MouseLeft) return;
    session.mouseHeld = 0;
    HandleKeyUp(VK_SPACE);
}

// Stands for the second press of Space: a double click that keeps the button down runs the
// fast drop until the button is released.
void OnMainDblClick() {
    if (MouseControlOff()) return;
    session.mouseHeld = 1;
    HandleKeyDown(VK_SPACE);
}

void OnMainMouseMove(std::int16_t button, std::int16_t shift, float x, float y) {
    if (MouseControlOff()) return;
    // Without the left button alone, nothing counts as held: this also releases a Space
    // held on the keyboard and ends a running fast drop.
    if (button != MouseLeft) {
        session.mouseHeld = 0;
        session.spaceState = SpaceUp;
        session.lastRotateKey = 0;
    }
    if (ApplyFifteenPixelRule(x, y)) return;
    ApplyEdgeZones(x, y);
}
