#pragma once
// Draws the well obliquely from the front, the right and above into the frame work(32), from
// the sprite sheet block0 and the cached column pictures, then shows it in `main`.

#include <cstdint>

enum DrawMode : std::int16_t {
    DrawRebuildCache = 0,  // rebuild the 16 column pictures from the settled cells; shows nothing
    DrawWithFalling = 1,   // background + cached columns + the falling block's columns; shown
    DrawAllCells = 2,      // background + every visible cell, cache unused; shown
};

void DrawWell(std::int16_t drawMode);
