/*
 * Checks the table of block shapes and how a spawn turns an entry of it into cubes in the well. A
 * spawn makes the next type the current one, writes its cubes into layers 16 and 17 and picks a
 * new next type among the enabled ones. The tests steer that pick by enabling a single type, then
 * read the result from the shared session.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>

#include "engine/blocks.h"
#include "tests/game_fixture.h"

class BlocksTest : public GameTest {};

TEST(BlockTable, EveryTypeIsAFaceJoinedShapeInsideTheSpawnArea) {
    const std::array<int, 12> cubes{4, 4, 4, 4, 4, 4, 4, 4, 1, 2, 3, 3};
    std::set<std::vector<std::tuple<int, int, int>>> shapes;
    for (int t = 0; t < 12; ++t) {
        const BlockShape& b = BlockTable[t];
        // lastCube is an index, hence one less than the count. The assertion stops the test before
        // a wrong value is used to walk the cubes.
        ASSERT_EQ(b.lastCube + 1, cubes[t]) << "type " << t;
        std::vector<std::tuple<int, int, int>> cells;
        for (int i = 0; i <= b.lastCube; ++i) {
            const Cube c = b.cubes[i];
            EXPECT_TRUE(c.y >= 1 && c.y <= 2 && c.z >= 16 && c.z <= 17 && c.x >= 0 && c.x <= 3)
                << "type " << t << " cube " << i;
            cells.emplace_back(c.x, c.y, c.z);
        }
        // Every cube touches another by a face (shapes of up to four cubes are trees of faces).
        for (int i = 0; i <= b.lastCube && b.lastCube > 0; ++i) {
            // The single cube of type 8 has no neighbour, so the loop condition passes over it.
            const Cube a = b.cubes[i];
            const bool touches = std::any_of(cells.begin(), cells.end(), [&](auto& o) {
                auto [x, y, z] = o;
                // A distance of exactly 1 means a shared face; a cube is at distance 0 from itself
                // and so cannot count as its own neighbour.
                return std::abs(x - a.x) + std::abs(y - a.y) + std::abs(z - a.z) == 1;
            });
            EXPECT_TRUE(touches) << "type " << t << " cube " << i;
        }
        // Sorting makes the order of the cubes irrelevant, so two types with the same cells would
        // collapse into one entry of the set.
        std::sort(cells.begin(), cells.end());
        shapes.insert(cells);
    }
    EXPECT_EQ(shapes.size(), 12u);
}

TEST_F(BlocksTest, SpawnMakesTheNextBlockFallAndLeavesOnlyItInTheSpawnArea) {
    session.nextBlockType = 5;  // corner: it reaches row 1 and layer 17
    session.blockEnabled.fill(0);
    session.blockEnabled[9] = 1;  // the new next block is then type 9
    SpawnNextBlock();

    EXPECT_EQ(session.currentBlockType, 5);
    EXPECT_EQ(session.nextBlockType, 9);
    EXPECT_EQ(session.lastCube, 3);
    EXPECT_EQ(LayerText(16), (LayerRows{"....", ".**.", ".*..", "...."}));
    EXPECT_EQ(LayerText(17), (LayerRows{"....", ".*..", "....", "...."}));
    for (int i = 0; i <= 3; ++i) {
        // A cell stores the block type plus one: type 5 gives 6.
        EXPECT_EQ(session.wellCells[session.cubeY[i]][session.cubeZ[i]][session.cubeX[i]], 6);
    }
}

TEST_F(BlocksTest, OnlySingleCubesWithOnlyTypeEightEnabled) {
    session.blockEnabled.fill(0);
    session.blockEnabled[8] = 1;
    ClearGameSession();
    for (int n = 0; n < 3; ++n) {
        // Each spawn uses the same cell, so the previous cube must go first.
        session.wellCells = {};
        session.wellMarks = {};
        SpawnNextBlock();
        EXPECT_EQ(session.currentBlockType, 8);
        EXPECT_EQ(session.lastCube, 0);
        EXPECT_EQ(session.cubeX[0], 1);
        EXPECT_EQ(session.cubeY[0], 2);
        EXPECT_EQ(session.cubeZ[0], 16);
        EXPECT_EQ(LayerText(16), (LayerRows{"....", ".*..", "....", "...."}));
    }
}

TEST_F(BlocksTest, SmallTypesKeepTheStaleEntriesOfTheCubeLists) {
    PlaceBlock(0);
    const CubeList x = session.cubeX;
    session.wellCells = {};
    PlaceBlock(9);
    EXPECT_EQ(session.lastCube, 1);
    // Type 9 has two cubes and fills entries 0 and 1 only; entries 2 and 3 still belong to type 0,
    // so readers of the lists must stop at lastCube.
    EXPECT_EQ(session.cubeX[2], x[2]);
    EXPECT_EQ(session.cubeX[3], x[3]);
}
