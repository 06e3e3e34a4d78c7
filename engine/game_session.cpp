/*
 * Owns the session object and the generator behind Rnd(); a reset also draws the next block, so
 * the block options must be set before it.
 */
#include "engine/game_session.h"

#include <chrono>

#include "shell/form1.h"

GameSession session;

namespace {
std::mt19937& generator() {
    // Built and clock-seeded on first use, so SeedRandom() overrides that seed even when called
    // first.
    static std::mt19937 g(
        std::uint32_t(std::chrono::system_clock::now().time_since_epoch().count()));
    return g;
}
}  // namespace

double Rnd() { return std::generate_canonical<double, 32>(generator()); }

void SeedRandom(std::uint32_t seed) { generator().seed(seed); }

void ClearGameSession() {
    session.wellCells = {};
    session.wellMarks = {};
    PickNextBlockType();
    session.gameState = GameIdle;
    session.spaceState = SpaceUp;
    session.lastRotateKey = 0;
    session.lines = 0;
    session.speedLines = 0;
    session.level = 0;
    session.score = 0;
    session.saveCount = 0;
    session.sectionLayer = 0;
    session.gameOver = 0;
    // Every caller has already stopped the fall clock, or never started it.
    form1().Timer1.setInterval(1000);
}

void PickNextBlockType() {
    std::int16_t type;
    do {
        // Truncation gives 0..11, e.g. 0.5 gives 6; redrawing disabled types keeps the enabled
        // ones equally likely.
        type = std::int16_t(Rnd() * BlockTypeCount);
    } while (session.blockEnabled[type] == 0);
    session.nextBlockType = type;
}
