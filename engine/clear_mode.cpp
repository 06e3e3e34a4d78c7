#include "engine/clear_mode.h"

// The clear mode's levels are still to come.
void PlaceGrayBlocks(std::int16_t levelIndex) {}
LevelEnd EndClearLevel() { return LevelEnd::NextLevel; }
