#pragma once
// The fall step, the landing and the removal of full layers.

#include <cstdint>

// One layer down for the falling block, or its landing when it cannot move. Runs on each tick
// of the fall clock and on each step of the fast drop.
void DropOneStep();

// After a landing inside the playing space: blink and remove full layers, score, the clear
// mode's level end, the new fall interval, the next block and the restart of the fall clock.
void SettleBlock();

// Fall interval in ms (10..1000) for the layers counted so far; a saw-tooth over every 25.
std::int16_t FallInterval(std::int16_t speedLines);
