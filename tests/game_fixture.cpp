/*
 * Builds the surroundings of a test and translates between the text form of a well and the
 * session's arrays. A falling block exists twice in the global session: as grid cells, with a
 * value in wellCells and a mark in wellMarks, and as the cube list cubeX, cubeY and cubeZ, whose
 * last index is lastCube. SetLayer and SetLayers write the grid alone, so a test that draws '*'
 * cells calls AdoptFallingBlock afterwards to bring the list in line. PlaceFallingBlock writes
 * both at once.
 */
#include "tests/game_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "engine/blocks.h"
#include "platform/settings_store.h"

namespace {
std::string MakeSettingsFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vulmek-settings-XXXXXX").string();
    // mkdtemp replaces the six X's inside the string itself, so from here on pattern holds the
    // name of the folder that was made.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
    SetSettingsFolder(pattern);
    return pattern;
}
}  // namespace

// The comma expression makes the new window before the reference f is bound to it. Members are
// built in the order of their declaration, so hp exists before the window does.
GameTest::GameTest() : f((RecreateForm1(), form1())), settingsFolder(MakeSettingsFolder()) {
    session = GameSession{};
    session.blockEnabled.fill(1);
    session.appPath = "/game/";
    SeedRandom(12345);
}

GameTest::~GameTest() { std::filesystem::remove_all(settingsFolder); }

void GameTest::SetLayer(int z, const LayerRows& rows) {
    for (int r = 0; r < 4; ++r) {
        const int y = 3 - r;
        for (int x = 0; x < 4; ++x) {
            std::int16_t value = CellEmpty, mark = MarkNone;
            switch (rows[r].at(x)) {
                case '#': value = 1; break;
                case 'g': value = CellGray; break;
                // The value comes from the block type current at this moment. AdoptFallingBlock
                // later overwrites it with that of its own type.
                case '*': value = std::int16_t(session.currentBlockType + 1); mark = MarkFalling; break;
                default: break;
            }
            session.wellCells[y][z][x] = value;
            session.wellMarks[y][z][x] = mark;
        }
    }
}

void GameTest::SetLayers(int fromZ, const std::vector<LayerRows>& layers) {
    for (std::size_t i = 0; i < layers.size(); ++i) SetLayer(fromZ + int(i), layers[i]);
}

LayerRows GameTest::LayerText(int z) const {
    LayerRows rows;
    for (int r = 0; r < 4; ++r) {
        const int y = 3 - r;
        rows[r] = "....";
        for (int x = 0; x < 4; ++x) {
            const int v = session.wellCells[y][z][x], m = session.wellMarks[y][z][x];
            char c = '.';
            // The mark is tested before the value, so a hidden cell reads 'h' whatever cube it
            // holds.
            if (m >= MarkHidden) c = 'h';
            else if (v != CellEmpty && m == MarkFalling) c = '*';
            else if (v == CellGray) c = 'g';
            else if (v != CellEmpty) c = '#';
            rows[r][x] = c;
        }
    }
    return rows;
}

// Numbers the cubes in scan order, y first, then z, then x, which need not be the order of the
// block table. With no marked cell lastCube becomes -1.
void GameTest::AdoptFallingBlock(std::int16_t blockType) {
    session.currentBlockType = blockType;
    int n = 0;
    for (int y = 0; y < 4; ++y)
        for (int z = 0; z < WellLayers; ++z)
            for (int x = 0; x < 4; ++x)
                if (session.wellMarks[y][z][x] == MarkFalling) {
                    session.wellCells[y][z][x] = std::int16_t(blockType + 1);
                    session.cubeX[n] = std::int16_t(x);
                    session.cubeY[n] = std::int16_t(y);
                    session.cubeZ[n] = std::int16_t(z);
                    ++n;
                }
    session.lastCube = std::int16_t(n - 1);
}

void GameTest::PlaceFallingBlock(std::int16_t blockType, int dx, int dy, int dz) {
    const BlockShape& shape = BlockTable[blockType];
    session.currentBlockType = blockType;
    session.lastCube = shape.lastCube;
    // Subtracting cube 0 puts it exactly at (dx, dy, dz) and the others around it. The position
    // must leave the whole shape inside the well, since the results index the grid directly.
    const Cube pivot = shape.cubes[0];
    for (int i = 0; i <= shape.lastCube; ++i) {
        const Cube c = shape.cubes[i];
        session.cubeX[i] = std::int16_t(c.x - pivot.x + dx);
        session.cubeY[i] = std::int16_t(c.y - pivot.y + dy);
        session.cubeZ[i] = std::int16_t(c.z - pivot.z + dz);
        session.wellCells[session.cubeY[i]][session.cubeZ[i]][session.cubeX[i]] =
            std::int16_t(blockType + 1);
        session.wellMarks[session.cubeY[i]][session.cubeZ[i]][session.cubeX[i]] = MarkFalling;
    }
}

std::vector<std::string> GameTest::EffectsPlayed() const {
    std::vector<std::string> names;
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole name is kept.
    for (const std::string& p : hp.wavesPlayed) names.push_back(p.substr(p.rfind('/') + 1));
    return names;
}
