#include "engine/game_flow.h"

#include "engine/game_session.h"

// Start, pause and reset are still to come.
void StartOrPause() {}
void ResetGame() {}

// The game-over animation and the ranking are still to come: until then the game only stops.
void RunGameOver() {
    session.gameState = GameIdle;
    session.gameOver = 1;
}
