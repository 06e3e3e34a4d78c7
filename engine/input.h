#pragma once
// Keyboard and mouse control of the falling block, through the well picture `main`.

#include <cstdint>

// The one entry of game input: Space (or 229) and the four arrow keys.
void HandleKeyDown(std::int16_t keyCode);
void HandleKeyUp(std::int16_t keyCode);

// Event handlers of `main`. Button is 1 left, 2 right, 4 middle (in a move, the held buttons).
void OnMainKeyDown(std::int16_t keyCode, std::int16_t shift);
void OnMainKeyUp(std::int16_t keyCode, std::int16_t shift);
void OnMainMouseDown(std::int16_t button, std::int16_t shift, float x, float y);
void OnMainMouseUp(std::int16_t button, std::int16_t shift, float x, float y);
void OnMainDblClick();
void OnMainMouseMove(std::int16_t button, std::int16_t shift, float x, float y);
