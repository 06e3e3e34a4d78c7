#pragma once
// A fresh program for every test: the headless backend on virtual time, a new main window
// in its initial state, an empty session with every block type enabled, a fixed random seed.
//
// Wells are written as text, a layer as four rows seen from above with the back row (y = 3)
// first and the front row (y = 0) last, columns x = 0..3 from left to right:
//   '.' empty   '#' a settled cube (value 1)   'g' gray   '*' a cube of the falling block
// LayerText() writes a layer back the same way, and 'h' for any hidden cell.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/game_session.h"
#include "platform/headless/headless_platform.h"
#include "shell/form1.h"

using LayerRows = std::array<std::string, 4>;

class GameTest : public ::testing::Test {
protected:
    GameTest();
    ~GameTest() override;

    HeadlessPlatform hp;
    Form1& f;
    // Every test keeps the settings store in a folder of its own, removed afterwards, so no
    // test reads or writes the settings of the person running it.
    const std::string settingsFolder;

    // Writes one layer from its text.
    void SetLayer(int z, const LayerRows& rows);
    // Writes consecutive layers, the first row of strings at layer `fromZ`.
    void SetLayers(int fromZ, const std::vector<LayerRows>& layers);
    LayerRows LayerText(int z) const;
    // Makes the cubes of the well marked '*' (or mark 1) the falling block of the given type.
    void AdoptFallingBlock(std::int16_t blockType);
    // Puts a block of the type at the given pivot position, its shape as in the block table.
    void PlaceFallingBlock(std::int16_t blockType, int dx, int dy, int dz);
    // Only the effect file names, in the order played.
    std::vector<std::string> EffectsPlayed() const;
};
