#include "resources/icon.h"

#include <array>

namespace {

// Shades of one cube colour: top face, front face, side face, edges.
struct CubeColors {
    Color top, front, side, edge;
};

constexpr CubeColors Red{0xFF8080, 0xE02020, 0x901010, 0x400000};
constexpr CubeColors Blue{0x8080FF, 0x2040E0, 0x102090, 0x000040};
constexpr CubeColors Yellow{0xFFFF90, 0xE0C000, 0x907800, 0x403000};

// A cube of edge n seen obliquely from the front, the right and above, like the well's:
// its front face is an n x n square with its top-left corner at (x, y), the top face and
// the right side recede by d pixels up and to the right.
void DrawCube(Bitmap& b, int x, int y, int n, int d, const CubeColors& c) {
    auto put = [&](int px, int py, Color col) {
        if (px >= 0 && py >= 0 && px < b.width() && py < b.height()) b.setPixel(px, py, col);
    };
    for (int i = 0; i < d; ++i) {  // the receding faces, one slanted row or column at a time
        for (int k = 0; k < n; ++k)
            put(x + 1 + i + k, y - 1 - i, c.top);
        for (int k = 0; k < n; ++k)
            put(x + n + i, y - i + k, c.side);
    }
    for (int py = y; py < y + n; ++py) {
        for (int px = x; px < x + n; ++px)
            put(px, py, c.front);
    }
    for (int k = 0; k <= n; ++k) {  // edges of the front face
        put(x + k, y, c.edge);
        put(x + k, y + n, c.edge);
        put(x, y + k, c.edge);
        put(x + n, y + k, c.edge);
    }
    for (int i = 0; i <= d; ++i) {  // the three receding edges
        put(x + i, y - i, c.edge);
        put(x + n + i, y - i, c.edge);
        put(x + n + i, y + n - i, c.edge);
    }
    for (int k = 0; k <= n; ++k) {  // back edges
        put(x + d + k, y - d, c.edge);
        put(x + n + d, y - d + k, c.edge);
    }
}

}  // namespace

Bitmap ProgramIcon() {
    Bitmap icon(IconSize, IconSize, ColorLightGray);
    // The well's floor and walls as a dark outline behind the cubes.
    for (int k = 2; k < 30; ++k) {
        icon.setPixel(k, 29, ColorDarkGray);
        icon.setPixel(2, k, ColorDarkGray);
    }
    DrawCube(icon, 3, 17, 11, 5, Blue);
    DrawCube(icon, 14, 17, 11, 5, Yellow);
    DrawCube(icon, 8, 6, 11, 5, Red);
    return icon;
}
