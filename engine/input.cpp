#include "engine/input.h"

// Moves, turns and the fast drop are still to come: until then input is ignored.
void HandleKeyDown(std::int16_t keyCode) {}
void HandleKeyUp(std::int16_t keyCode) {}

void OnMainKeyDown(std::int16_t keyCode, std::int16_t shift) { HandleKeyDown(keyCode); }
void OnMainKeyUp(std::int16_t keyCode, std::int16_t shift) { HandleKeyUp(keyCode); }
void OnMainMouseDown(std::int16_t button, std::int16_t shift, float x, float y) {}
void OnMainMouseUp(std::int16_t button, std::int16_t shift, float x, float y) {}
void OnMainDblClick() {}
void OnMainMouseMove(std::int16_t button, std::int16_t shift, float x, float y) {}
