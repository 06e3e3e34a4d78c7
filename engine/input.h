#pragma once
// Keyboard and mouse control of the falling block, through the well picture `main`.

#include <cstdint>

// The game's keys: Space, or the input method's process key that stands for it everywhere,
// and the four arrows.
bool IsSpace(std::int16_t keyCode);
bool IsArrow(std::int16_t keyCode);
inline bool IsGameKey(std::int16_t keyCode) {
    return IsSpace(keyCode) || IsArrow(keyCode);
}

// The one entry of game input: Space (or 229) and the four arrow keys 37..40; other codes
// are ignored. With Space up an arrow moves the falling block, with Space held it turns it.
// A second Space within the 300 ms of Timer2 runs the fast drop inside this call, with the
// window's events running after every step; it returns at once once the main window closed.
void HandleKeyDown(std::int16_t keyCode);
void HandleKeyUp(std::int16_t keyCode);

// Event handlers of `main`. Button is 1 left, 2 right, 4 middle (in a move, the held buttons).
void OnMainKeyDown(std::int16_t keyCode, std::int16_t shift);
void OnMainKeyUp(std::int16_t keyCode, std::int16_t shift);
void OnMainMouseDown(std::int16_t button, std::int16_t shift, float x, float y);
void OnMainMouseUp(std::int16_t button, std::int16_t shift, float x, float y);
void OnMainDblClick();
void OnMainMouseMove(std::int16_t button, std::int16_t shift, float x, float y);
