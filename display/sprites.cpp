/*
 * Paints cubes and shadows from the sprite sheet with raster operations alone, and checks that a
 * sheet meets the conditions those operations depend on. A cube takes two blits, a mask and then
 * an exclusive-or, while a shadow is a single AND, so callers lay the shadow down before the cube
 * that casts it. The checking half runs separate passes over one sheet; each appends its findings
 * to a shared ProblemList, whose lines are returned to the caller.
 */
#include "display/sprites.h"

#include <cstdio>
#include <set>

Color ScaleColor(Color base, int level) {
    auto channel = [&](int shift) {
        // Adding 127 rounds to nearest: 0x84 at level 0xBF is 132 * 191 / 255 = 98.87 and gives
        // 99, where plain division would give 98. Levels up to 255 keep the result within its own
        // 8 bits.
        const int c = int((base >> shift) & 0xFF);
        return Color((c * level + 127) / 255) << shift;
    };
    return channel(16) | channel(8) | channel(0);
}

void PaintCube(Bitmap& dst, int p, int q, const Bitmap& sheet, int value, int design, int shade) {
    // SRCERASE computes source AND NOT dst: black mask pixels give 0, white ones leave dst
    // inverted. The SRCINVERT below turns 0 into the cube's colour and, where the cell is white,
    // inverts dst back: 0x00FF84 becomes 0xFF007B, then 0x00FF84 again. Neither blit is usable
    // without the other.
    BitBlt(dst, p, q, SpriteWidth, SpriteHeight, sheet, MaskLeft(design), SheetBandTop, SRCERASE);
    BitBlt(dst, p, q, SpriteWidth, SpriteHeight, sheet, CubeCellLeft(design, shade),
           CubeCellTop(value), SRCINVERT);
}

// With SRCAND white keeps dst and black clears it, so a second pass over the same spot changes
// nothing.
void ApplyTopShadow(Bitmap& dst, int p, int q, const Bitmap& sheet, int design) {
    BitBlt(dst, p, q, SpriteWidth, TopShadowHeight, sheet, TopShadowLeft(design), SheetBandTop,
           SRCAND);
}

void ApplyFloorShadow(Bitmap& dst, int p, int q, const Bitmap& sheet, int design, int height) {
    // The default 27 rows reach row 26, the last that may hold ink; a height of 26 stops one row
    // short.
    BitBlt(dst, p, q, SpriteWidth, height, sheet, FloorShadowLeft(design), SheetBandTop, SRCAND);
}

namespace {

class ProblemList {
  public:
    template <typename... Args>
    void add(const char* format, Args... args) {
        // Longer messages are cut to 159 characters. The arguments go through C varargs, so their
        // types must match the format.
        char text[160];
        std::snprintf(text, sizeof text, format, args...);
        problems.emplace_back(text);
    }
    std::vector<std::string> problems;
};

// Sample points in a cube cell, well inside each face.
constexpr int TopFaceX = 15, TopFaceY = 14;
constexpr int FrontFaceX = 10, FrontFaceY = 30;
constexpr int RightFaceX = 25, RightFaceY = 25;

bool RowIsWhite(const Bitmap& sheet, int left, int top) {
    for (int x = left; x < left + SpriteWidth; ++x)
        if (sheet.pixel(x, top) != ColorWhite) return false;
    return true;
}

void CheckTopRows(const Bitmap& sheet, ProblemList& out) {
    for (int top = 0; top < SheetHeight; top += SpriteHeight)
        for (int left = 0; left < SheetWidth; left += SpriteWidth)
            if (!RowIsWhite(sheet, left, top))
                out.add("row 0 of the cell at (%d, %d) is not white", left, top);
}

// The blits work bit by bit, so a gray mask pixel would mix picture and cube; only pure black and
// white pass.
void CheckMasks(const Bitmap& sheet, ProblemList& out) {
    for (int d = 0; d < DesignCount; ++d) {
        int black = 0;
        for (int y = 0; y < SpriteHeight; ++y)
            for (int x = 0; x < SpriteWidth; ++x) {
                const Color c = sheet.pixel(MaskLeft(d) + x, SheetBandTop + y);
                if (c == ColorBlack)
                    ++black;
                else if (c != ColorWhite)
                    out.add("mask %d has a gray pixel at (%d, %d)", d, x, y);
            }
        if (black == 0) out.add("mask %d is empty", d);
    }
}

// Outside the mask pure white, inside never.
void CheckCubeSilhouettes(const Bitmap& sheet, ProblemList& out) {
    for (int v = 1; v <= CubeColorCount; ++v)
        for (int d = 0; d < DesignCount; ++d)
            for (int s = 0; s < ShadeCount; ++s) {
                int wrong = 0;
                for (int y = 0; y < SpriteHeight; ++y)
                    for (int x = 0; x < SpriteWidth; ++x) {
                        const bool inside =
                            sheet.pixel(MaskLeft(d) + x, SheetBandTop + y) == ColorBlack;
                        const bool white =
                            sheet.pixel(CubeCellLeft(d, s) + x, CubeCellTop(v) + y) == ColorWhite;
                        // Equal flags are wrong both ways: white inside the mask, or colour
                        // outside it, which would stop the second blit from restoring dst.
                        if (inside == white) ++wrong;
                    }
                if (wrong > 0)
                    out.add("cube %d design %d shade %d: %d pixels disagree with the mask", v, d, s,
                            wrong);
            }
}

// Only `ink` and white, some ink, and all of it in rows 1..26.
void CheckShadow(const Bitmap& sheet, int left, int height, Color ink, ProblemList& out) {
    int inked = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < SpriteWidth; ++x) {
            const Color c = sheet.pixel(left + x, SheetBandTop + y);
            if (c == ColorWhite) continue;
            if (c != ink)
                out.add("shadow at %d: stray colour %06X at (%d, %d)", left, c, x, y);
            else if (y < 1 || y > 26)
                out.add("shadow at %d: ink outside rows 1..26 at (%d, %d)", left, x, y);
            // Stray colours count as ink too, so a cell holding only those is not also reported as
            // empty.
            ++inked;
        }
    if (inked == 0) out.add("shadow at %d is empty", left);
}

void CheckShadows(const Bitmap& sheet, ProblemList& out) {
    for (int d = 0; d < DesignCount; ++d) {
        CheckShadow(sheet, TopShadowLeft(d), SpriteHeight, ColorBlack, out);
        // Design 0 is skipped because FloorShadowLeft(0) is 30, the top-shadow cell just checked.
        if (d > 0) CheckShadow(sheet, FloorShadowLeft(d), SpriteHeight, ColorBlack, out);
    }
    CheckShadow(sheet, SolidFloorShadowLeft, SpriteHeight, ColorDarkGray, out);
}

void CheckFlatColours(const Bitmap& sheet, ProblemList& out) {
    struct Face {
        const char* name;
        int x, y;
        const std::array<int, ShadeCount>& levels;
    };
    const Face faces[] = {{"top", TopFaceX, TopFaceY, FlatTopLevels},
                          {"front", FrontFaceX, FrontFaceY, FlatFrontLevels},
                          {"right", RightFaceX, RightFaceY, FlatRightLevels}};
    for (int v = 1; v <= CubeColorCount; ++v)
        for (const Face& face : faces)
            for (int s = 0; s < ShadeCount; ++s) {
                // Value 6 (0xFF8400) on the right face in shade 3, level 0x84, must be 0x844400.
                // Only design 0 is sampled, as the level tables describe its flat faces.
                const Color want = ScaleColor(CubeTopColors[v - 1], face.levels[s]);
                const Color got = sheet.pixel(CubeCellLeft(0, s) + face.x, CubeCellTop(v) + face.y);
                if (got != want)
                    out.add("cube %d shade %d %s face is %06X, not %06X", v, s, face.name, got,
                            want);
            }
}

void CheckColourCount(const Bitmap& sheet, ProblemList& out) {
    std::set<Color> colours;
    for (int y = 0; y < sheet.height(); ++y)
        colours.insert(sheet.row(y), sheet.row(y) + sheet.width());
    if (colours.size() > 256) out.add("%d colours, more than 256", int(colours.size()));
}

}  // namespace

std::vector<std::string> SpriteSheetProblems(const Bitmap& sheet) {
    ProblemList out;
    // The checks below read fixed coordinates that fit only a 360 x 588 sheet, so a wrong size is
    // reported alone.
    if (sheet.width() != SheetWidth || sheet.height() != SheetHeight) {
        out.add("the sheet is %d x %d, not %d x %d", sheet.width(), sheet.height(), SheetWidth,
                SheetHeight);
        return out.problems;
    }
    CheckTopRows(sheet, out);
    CheckMasks(sheet, out);
    CheckCubeSilhouettes(sheet, out);
    CheckShadows(sheet, out);
    CheckFlatColours(sheet, out);
    CheckColourCount(sheet, out);
    return out.problems;
}
