#include "display/next_preview.h"

#include "display/sprites.h"
#include "engine/game_session.h"
#include "shell/form1.h"

namespace {

constexpr int BufferWidth = 111, BufferHeight = 115;
constexpr int PreviewFloorShadowHeight = 26;

// The well's projection moved 9 left and 32 up, for the cell (y, z, x) of the spawn area.
constexpr int PreviewLeft(int x, int y) {
    return 21 * x + 9 * y - 9;
}
constexpr int PreviewTop(int x, int y, int z) {
    return 288 + 9 * x - 17 * y - 15 * z;
}
constexpr int PreviewFloorTop(int x, int y) {
    return 78 + 9 * x - 17 * y;
}

// Paints the block in the spawn area into the buffer nextpic(1).
void RenderSpawnArea() {
    PictureBox& buffer = form1().nextpic[1];
    const Bitmap& sheet = form1().block0.image;
    const int design = session.blockDesign;
    buffer.cls();
    for (int y = 2; y >= 1; --y)
        for (int x = 0; x < 4; ++x)
            for (int z = 16; z <= 17; ++z) {
                const std::int16_t v = session.wellCells[y][z][x];
                if (v == CellEmpty) continue;
                // A cube with nothing of the block under it casts its shadow on the floor.
                if (z == 16 || session.wellCells[y][16][x] == CellEmpty)
                    ApplyFloorShadow(buffer.image, PreviewLeft(x, y), PreviewFloorTop(x, y), sheet,
                                     design, PreviewFloorShadowHeight);
                PaintCube(buffer.image, PreviewLeft(x, y), PreviewTop(x, y, z), sheet, v, design,
                          y - 1);
            }
}

void ShowPreview() {
    PictureBox& shown = form1().nextpic[0];
    if (session.nextHidden == 0) {
        shown.setBackColor(ColorWhite);
        BitBlt(shown.image, 0, 0, BufferWidth, BufferHeight, form1().nextpic[1].image, 0, 0,
               SRCCOPY);
        shown.refresh();
    } else {
        shown.cls();
        shown.setBackColor(ColorDarkGray);
    }
}

}  // namespace

void DrawNextPreview(std::int16_t previewMode) {
    if (previewMode == PreviewRender) RenderSpawnArea();
    ShowPreview();
}
