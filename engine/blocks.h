#pragma once
// The 12 block types and the spawning of a new block in the spawn area
// (rows 1..2, layers 16..17, all columns).

#include <array>
#include <cstdint>

struct Cube {
    std::int16_t x, y, z;
};

struct BlockShape {
    std::int16_t lastCube;            // number of cubes - 1
    std::array<Cube, 4> cubes;        // cube 0 is the pivot; entries above lastCube unused
};

// Indexed by block type 0..11; a cube of type t holds the cell value t + 1.
extern const std::array<BlockShape, 12> BlockTable;

// Writes a block of the type into the spawn area with mark MarkFalling, whatever the cells
// held, and makes it the session's cube lists. No collision test.
void PlaceBlock(std::int16_t blockType);

// The next block becomes the falling block; a new next block is drawn and its preview
// rendered. Does not redraw the well nor start the fall clock: the callers do.
void SpawnNextBlock();
