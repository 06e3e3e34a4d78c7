#pragma once
// The clear mode: 32 levels that start with gray blocks laid from the floor up.

#include <cstdint>

// Lays the gray blocks of the level into the (empty) well and sets grayLeft.
void PlaceGrayBlocks(std::int16_t levelIndex);

enum class LevelEnd { NextLevel, GameEnded };
// Runs inside a landing once grayLeft has reached 0 in the clear mode: the level-clear card,
// then the next level or, after the last, the game over.
LevelEnd EndClearLevel();
