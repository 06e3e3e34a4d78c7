#pragma once
// The one game session of the program: the well, the falling block, the progress of the game,
// the seven options, the ranking table in memory and a few input fields. Every subsystem reads
// and writes its fields directly.

#include <array>
#include <cstdint>
#include <random>
#include <string>

// Well size. Layers 0..15 are the playing space; 16 and 17 the spawn area; 18 is reached only
// by a turn while the pivot is in layer 16.
constexpr int WellRows = 4;     // y: 0 front .. 3 back
constexpr int WellLayers = 19;  // z: 0 floor .. 18
constexpr int WellColumns = 4;  // x: 0 left .. 3 right
constexpr int PlayLayers = 16;

// Cell values (wellCells): 0 empty, 1..12 a cube of block type value - 1, 13 gray.
enum CellValue : std::int16_t { CellEmpty = 0, CellGray = 13 };

// Cell marks (wellMarks). MarkHidden is added to a mark: 2 hidden settled or empty, 3 hidden
// falling cube.
enum CellMark : std::int16_t { MarkNone = 0, MarkFalling = 1, MarkHidden = 2 };

enum GameState : std::int16_t { GameIdle = 0, GamePlaying = 1, GamePaused = 2 };

enum SpaceState : std::int16_t { SpaceUp = 0, SpaceHeld = 1, SpaceFastDrop = 2 };

enum GameMode : std::int16_t { ModeNormal = 0, ModeClear = 1 };

constexpr int BlockTypeCount = 12;
constexpr int MaxCubes = 4;
constexpr int RankPlaces = 5;
constexpr int RankModes = 2;  // 0 normal, 1 clear

// Indexed [y][z][x].
using WellGrid = std::array<std::array<std::array<std::int16_t, WellColumns>, WellLayers>, WellRows>;
using CubeList = std::array<std::int16_t, MaxCubes>;
template <typename T>
using RankColumn = std::array<std::array<T, RankModes>, RankPlaces>;  // [place][mode]

struct GameSession {
    // Program
    std::string appPath;  // the program's folder, ending with the path separator

    // Progress (gameOver: 1 from game over until a reset or a load; keys are ignored then)
    std::int16_t gameOver = 0;

    // Well
    WellGrid wellCells{};
    WellGrid wellMarks{};

    // Options (stored with the settings; never reset)
    std::int16_t blockDesign = 0;  // 0..2
    std::int16_t screenSize = 0;   // 0..7, equals scroll_bar.Value

    // Ranking table in memory; place 0 is the best
    std::array<std::int16_t, RankPlaces> rankLevel{};  // clear table only, 0-based level
    RankColumn<std::int16_t> rankLines{};
    RankColumn<std::int32_t> rankScore{};
    RankColumn<std::int16_t> rankSaves{};
    RankColumn<std::string> rankName{};

    // Progress of the game
    std::int16_t level = 0;       // clear mode 0..31, shown as level + 1
    std::int16_t grayLeft = 0;    // gray blocks still in the well; not reset
    std::int16_t lines = 0;       // layers removed in this game
    std::int16_t speedLines = 0;  // layers counted for the fall interval
    std::int32_t score = 0;
    std::int16_t savedScoreHigh = 0;  // score \ 32768, only meaningful in a slot file
    std::int16_t savedScoreLow = 0;   // score mod 32768
    std::int16_t saveCount = 0;

    // Blocks
    std::int16_t nextBlockType = 0;     // 0..11, the preview's block
    std::int16_t currentBlockType = 0;  // 0..11; its cubes hold currentBlockType + 1
    std::int16_t lastCube = 0;          // 0..3, number of cubes - 1
    std::int16_t spaceState = SpaceUp;
    std::int16_t gameState = GameIdle;

    // Options
    std::array<std::int16_t, BlockTypeCount> blockEnabled{};  // 1 = the type may appear

    std::int16_t lastRotateKey = 0;  // 0 or the key code 37..40 of the last successful turn
    std::int16_t sectionLayer = 0;   // cross-section display: 0 off, else next layer to reveal

    // Options
    std::int16_t nextHidden = 0;  // 1 = preview hidden
    std::int16_t soundOff = 0;    // bits: 1 effects off, 2 music off

    // Mouse input
    std::int16_t mouseHeld = 0;

    // Options
    std::int16_t mouseOff = 0;  // 1 = mouse control off
    std::int16_t gameMode = ModeNormal;

    // The falling block; cube 0 is the pivot of every turn. Entries above lastCube are stale.
    CubeList cubeX{}, cubeZ{}, cubeY{};
    // Scratch of one turn.
    CubeList rotatedX{}, rotatedZ{}, rotatedY{};
    CubeList offsetX{}, offsetZ{}, offsetY{};

    // Mouse input: where the last mouse move sent a key
    float lastMouseX = 0;
    std::int16_t lastMouseY = 0;
};

// The program-wide session. Tests reset it with `session = GameSession{}`.
extern GameSession session;

// Puts the session into the state of a fresh game that has not started: the well empties,
// the next block is drawn, the counters return to 0 and the fall interval to 1000 ms.
// Leaves grayLeft, the falling block's lists, the options, the ranking and the mouse fields.
void ClearGameSession();

// Draws nextBlockType uniformly among the enabled block types. At least one must be enabled.
void PickNextBlockType();

// The one random generator of the game, seeded once from the clock at program start.
// Rnd() is uniform in [0, 1).
double Rnd();
// For tests and tools that need a repeatable sequence.
void SeedRandom(std::uint32_t seed);
