// The title logo: VULMEK in multicoloured block letters on a pale-blue ground inside a dark
// frame. Every letter is built of small bevelled blocks, like the cubes of the game.

#include <array>
#include <string_view>

#include "tools/art/art.h"
#include "tools/art/paint.h"

namespace {

// The sizes depend on each other: six letters of 15 pixels, five gaps and the 2-pixel shadow make
// 102 x 30, which has to fit inside the two-pixel frame.
constexpr int Width = 115, Height = 49;
constexpr int FontColumns = 5, FontRows = 7;
constexpr int BlockW = 3, BlockH = 4;  // pixels per font cell
constexpr int LetterGap = 2;
constexpr Color FrameOuter = 0x1C2450;
constexpr Color FrameInner = 0x4A5A96;

using Glyph = std::array<std::string_view, FontRows>;

// Rows run top to bottom, and only 'X' paints a cell. Each string needs FontColumns characters,
// since PaintLetter indexes them unchecked.
constexpr std::array<Glyph, 6> Letters{{
    {"XX.XX", "XX.XX", "XX.XX", "XX.XX", "XX.XX", ".XXX.", "..X.."},  // V
    {"XX.XX", "XX.XX", "XX.XX", "XX.XX", "XX.XX", "XXXXX", ".XXX."},  // U
    {"XX...", "XX...", "XX...", "XX...", "XX...", "XXXXX", "XXXXX"},  // L
    {"X...X", "XX.XX", "XXXXX", "XXXXX", "XX.XX", "XX.XX", "XX.XX"},  // M
    {"XXXXX", "XX...", "XX...", "XXXX.", "XX...", "XX...", "XXXXX"},  // E
    {"XX..X", "XX.XX", "XXXX.", "XXX..", "XXXX.", "XX.XX", "XX..X"},  // K
}};

// Cube colours of the game, one per letter.
constexpr std::array<Color, 6> LetterColors{0xFFD000, 0xFF2020, 0x10D010,
                                            0x00C8F0, 0xF020F0, 0xFF8400};

// Fills every pixel first, fading from top to bottom, then lays the frame over the edges.
void PaintGround(Bitmap& logo) {
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            logo.setPixel(x, y, Mix(0xEAF4FF, 0xB4D6F4, double(y) / (Height - 1)));
    for (int x = 0; x < Width; ++x) {
        logo.setPixel(x, 0, FrameOuter);
        logo.setPixel(x, Height - 1, FrameOuter);
        logo.setPixel(x, 1, FrameInner);
        logo.setPixel(x, Height - 2, FrameInner);
    }
    // The columns come after the rows and reset the ends of the inner rows to FrameOuter; the y
    // test keeps the inner columns off the outer rows.
    for (int y = 0; y < Height; ++y) {
        logo.setPixel(0, y, FrameOuter);
        logo.setPixel(Width - 1, y, FrameOuter);
        if (y > 0 && y < Height - 1) {
            logo.setPixel(1, y, FrameInner);
            logo.setPixel(Width - 2, y, FrameInner);
        }
    }
}

// One font cell: a block with a light top-left rim and a dark bottom-right rim.
void PaintBlock(Bitmap& logo, int left, int top, Color c) {
    for (int y = 0; y < BlockH; ++y)
        for (int x = 0; x < BlockW; ++x) {
            Color p = c;
            if (y == 0 || x == 0) p = Mix(c, 0xFFFFFF, 0.45);
            // Tested last, so dark wins the top-right and bottom-left corners. Of the 12 pixels 4
            // turn light, 6 dark and 2 keep the plain colour.
            if (y == BlockH - 1 || x == BlockW - 1) p = Mix(c, 0x000000, 0.35);
            logo.setPixel(left + x, top + y, p);
        }
}

// Paints the whole shadow, shifted by 2 pixels both ways, before any block; in a single pass a
// cell's shadow would cover neighbours already painted. The shift equals LetterGap, so the shadow
// ends just before the next letter.
void PaintLetter(Bitmap& logo, const Glyph& glyph, int left, int top, Color c) {
    const Color shadow = Mix(0x1C2450, 0xB4D6F4, 0.35);
    for (int r = 0; r < FontRows; ++r)
        for (int k = 0; k < FontColumns; ++k)
            if (glyph[r][k] == 'X')
                for (int y = 0; y < BlockH; ++y)
                    for (int x = 0; x < BlockW; ++x)
                        logo.setPixel(left + k * BlockW + x + 2, top + r * BlockH + y + 2, shadow);
    for (int r = 0; r < FontRows; ++r)
        for (int k = 0; k < FontColumns; ++k)
            if (glyph[r][k] == 'X') PaintBlock(logo, left + k * BlockW, top + r * BlockH, c);
}

}  // namespace

Bitmap PaintTitleLogo() {
    Bitmap logo(Width, Height, ColorWhite);
    PaintGround(logo);
    // The + 2 in both sizes is the shadow's overhang. With textWidth 102 and textHeight 30,
    // integer division gives left = 6 and top = 9.
    const int letterWidth = FontColumns * BlockW;
    const int textWidth =
        int(Letters.size()) * letterWidth + (int(Letters.size()) - 1) * LetterGap + 2;
    const int textHeight = FontRows * BlockH + 2;
    const int left = (Width - textWidth) / 2, top = (Height - textHeight) / 2;
    for (std::size_t i = 0; i < Letters.size(); ++i)
        PaintLetter(logo, Letters[i], left + int(i) * (letterWidth + LetterGap), top,
                    LetterColors[i]);
    return logo;
}
