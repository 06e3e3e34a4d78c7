#pragma once
// Start, pause, resume, reset and game over, with the main window's controls that follow them.

#include <cstdint>

// The command behind s_button and the menu start (F1): starts a game when idle, pauses a
// running game, resumes a paused one.
void StartOrPause();
// The pause of a running game, the same for the start button, the view rotation and the
// cross-section display: clock and music off, "PAUSE" shown, the start captions "再開".
void PauseGame();
// The command behind re_button and the menu reset (F2): after a question while a game runs
// or is paused, back to the idle state of a fresh program.
void ResetGame();
// Ends a running game (called from a landing, while playing): the stack grays layer by layer
// while "GAME" and "OVER" slide in, one step per 100 ms tick of Timer4 with the window's events
// running in between, then the result is entered into the ranking when it takes a place.
// The menu load stays disabled until it returns. When the main window closes meanwhile it
// returns at once and touches nothing more.
void RunGameOver();
