/*
 * Sets score, lines and level in the session, calls the three display functions and compares the
 * label captions.
 */
#include <gtest/gtest.h>

#include "display/value_displays.h"
#include "tests/game_fixture.h"

class ValueDisplaysTest : public GameTest {};

TEST_F(ValueDisplaysTest, TheDisplaysShowTheirValuesAsPlainDigits) {
    struct Case {
        std::int32_t score;
        std::int16_t lines, level;
        const char *scoreText, *linesText, *levelText;
    };
    // The largest 16-bit line count and 32-bit score must appear in full, without grouping or a
    // sign. A stored level of 31 reads "32".
    const Case cases[] = {
        {0, 0, 0, "0", "0", "1"},  // levels are shown from 1
        {1234567, 32767, 31, "1234567", "32767", "32"},
        {2147483647, 7, 9, "2147483647", "7", "10"},
    };
    for (const Case& c : cases) {
        session.score = c.score;
        session.lines = c.lines;
        session.level = c.level;
        ShowScore();
        ShowLines();
        ShowLevel();
        EXPECT_EQ(f.score_label.caption(), c.scoreText);
        EXPECT_EQ(f.line_label.caption(), c.linesText);
        EXPECT_EQ(f.level_label.caption(), c.levelText);
    }
}
