#include "engine/blocks.h"

#include "display/next_preview.h"
#include "engine/game_session.h"

// clang-format off
const std::array<BlockShape, 12> BlockTable{{
    {3, {{{2, 2, 16}, {2, 2, 17}, {1, 2, 16}, {3, 2, 16}}}},  // 0 T
    {3, {{{2, 2, 16}, {1, 2, 17}, {2, 2, 17}, {3, 2, 16}}}},  // 1 skew
    {3, {{{2, 2, 16}, {1, 2, 17}, {1, 2, 16}, {3, 2, 16}}}},  // 2 L
    {3, {{{1, 2, 16}, {0, 2, 16}, {2, 2, 16}, {3, 2, 16}}}},  // 3 straight four
    {3, {{{2, 2, 16}, {1, 2, 17}, {2, 2, 17}, {1, 2, 16}}}},  // 4 square
    {3, {{{1, 2, 16}, {1, 1, 16}, {2, 2, 16}, {1, 2, 17}}}},  // 5 corner
    {3, {{{1, 2, 16}, {1, 1, 16}, {2, 2, 16}, {1, 1, 17}}}},  // 6 screw
    {3, {{{1, 2, 16}, {1, 1, 16}, {2, 2, 16}, {2, 2, 17}}}},  // 7 screw, mirrored
    {0, {{{1, 2, 16}}}},                                      // 8 single cube
    {1, {{{2, 2, 16}, {1, 2, 16}}}},                          // 9 two
    {2, {{{2, 2, 16}, {1, 2, 16}, {3, 2, 16}}}},              // 10 straight three
    {2, {{{1, 2, 16}, {1, 2, 17}, {2, 2, 16}}}},              // 11 bent three
}};
// clang-format on

void PlaceBlock(std::int16_t blockType) {
    const BlockShape& shape = BlockTable[blockType];
    for (int i = 0; i <= shape.lastCube; ++i) {
        session.cubeX[i] = shape.cubes[i].x;
        session.cubeY[i] = shape.cubes[i].y;
        session.cubeZ[i] = shape.cubes[i].z;
    }
    session.lastCube = shape.lastCube;
    for (int i = 0; i <= session.lastCube; ++i) {
        const int y = session.cubeY[i], z = session.cubeZ[i], x = session.cubeX[i];
        session.wellCells[y][z][x] = std::int16_t(blockType + 1);
        session.wellMarks[y][z][x] = MarkFalling;
    }
}

void SpawnNextBlock() {
    session.currentBlockType = session.nextBlockType;
    PickNextBlockType();
    // The next block stands alone in the spawn area for a moment, so the preview can be
    // rendered from it.
    PlaceBlock(session.nextBlockType);
    DrawNextPreview(PreviewRender);
    for (int y = 1; y <= 2; ++y) {
        for (int z = 16; z <= 17; ++z) {
            for (int x = 0; x < WellColumns; ++x) {
                session.wellCells[y][z][x] = CellEmpty;
                session.wellMarks[y][z][x] = MarkNone;
            }
        }
    }
    PlaceBlock(session.currentBlockType);
}
