#include "options/option_tiles.h"

#include "engine/blocks.h"
#include "engine/game_session.h"
#include "options/options_window.h"
#include "platform/platform.h"
#include "shell/form1.h"

namespace {

// The tile images in work(32).
constexpr int TypeImageWidth = 115, TypeImageHeight = 119;
constexpr int DesignImageWidth = Form2::TileWidth, DesignImageHeight = Form2::TileHeight;
// A tile that is not chosen shows its image this small, this far in from the corner.
constexpr int SmallInset = 20, SmallWidth = 33, SmallHeight = 37;
constexpr int AnimationFrames = 21;  // k = 0..20: the image at (k, k), 73 - 2k by 77 - 2k

// The sprite sheet's cells.
constexpr int CellWidth = 30, CubeHeight = 42, ShadowHeight = 27;
constexpr int MaskTop = 546;
constexpr int SolidShadowLeft = 60;

Bitmap& Scratch() {
    return form1().work[32]->image;
}
const Bitmap& Sheet() {
    return form1().block0.image;
}

// The masking model: the design's silhouette is cut out of the picture, then the cube is
// laid into the hole; outside the silhouette both steps leave the picture as it was.
void PaintCube(int x, int y, std::int16_t design, int cubeLeft, int cubeTop) {
    BitBlt(Scratch(), x, y, CellWidth, CubeHeight, Sheet(), 120 * design, MaskTop, SRCERASE);
    BitBlt(Scratch(), x, y, CellWidth, CubeHeight, Sheet(), cubeLeft, cubeTop, SRCINVERT);
}

void CastShadow(int x, int y, int shadowLeft) {
    BitBlt(Scratch(), x, y, CellWidth, ShadowHeight, Sheet(), shadowLeft, MaskTop, SRCAND);
}

// The floor-shadow cell of a design: design 0 has none of its own and uses its top-face one.
int FloorShadowLeft(std::int16_t design) {
    return 60 + 120 * design + (design == 0 ? -30 : 0);
}

// Clears work(32) and the tile to the ground of a chosen (white) or unchosen (dark gray) tile.
void SetGround(PictureBox& tile, bool chosen) {
    const Color ground = chosen ? ColorWhite : ColorDarkGray;
    PictureBox& scratch = *form1().work[32];
    scratch.cls();
    scratch.setBackColor(ground);
    tile.setBackColor(ground);
}

// True when a cube of the column lies below layer z, down to layer 15.
bool RestsOnCube(int y, int z, int x) {
    for (int below = z - 1; below >= PlayLayers - 1; --below) {
        if (session.wellCells[y][below][x] != CellEmpty) return true;
    }
    return false;
}

void Animate(PictureBox& tile, int imageWidth, int imageHeight, bool shrink, int pauseMs) {
    for (int frame = 0; frame < AnimationFrames; ++frame) {
        const int k = shrink ? frame : AnimationFrames - 1 - frame;
        StretchBlt(tile.image, k, k, Form2::TileWidth - 2 * k, Form2::TileHeight - 2 * k, Scratch(),
                   0, 0, imageWidth, imageHeight, SRCCOPY);
        tile.refresh();
        platform().Sleep(pauseMs);
    }
}

}  // namespace

void DrawBlockTypeTile(std::int16_t blockType) {
    ClearGameSession();
    PlaceBlock(blockType);
    SetGround(form2().block_type[blockType], session.blockEnabled[blockType] != 0);
    // Back row first, left to right, bottom layer up: nearer cubes cover farther ones.
    for (int y = 2; y >= 1; --y) {
        for (int x = 0; x < WellColumns; ++x) {
            for (int z = 16; z <= 17; ++z) {
                const std::int16_t v = session.wellCells[y][z][x];
                if (v == CellEmpty) continue;
                const int left = 21 * x + 9 * y - 9;
                if (!RestsOnCube(y, z, x)) CastShadow(left, 78 + 9 * x - 17 * y, SolidShadowLeft);
                // Always design 0; the shade follows the row.
                PaintCube(left, 288 + 9 * x - 17 * y - 15 * z, 0, CellWidth * (y - 1),
                          CubeHeight * (v - 1));
            }
        }
    }
}

void DrawBlockDesignTile(std::int16_t designIndex) {
    const bool chosen = designIndex == session.blockDesign;
    SetGround(form2().block_design[designIndex], chosen);
    if (chosen) CastShadow(20, 40, FloorShadowLeft(designIndex));
    // The yellow cube of the design, front shade.
    PaintCube(20, 10, designIndex, 120 * designIndex, 0);
}

void ShowBlockTypeTile(PictureBox& tile, std::int16_t enabled) {
    if (enabled == 1) {
        StretchBlt(tile.image, 0, 0, Form2::TileWidth, Form2::TileHeight, Scratch(), 0, 0,
                   TypeImageWidth, TypeImageHeight, SRCCOPY);
    } else if (enabled == 0) {
        StretchBlt(tile.image, SmallInset, SmallInset, SmallWidth, SmallHeight, Scratch(), 0, 0,
                   TypeImageWidth, TypeImageHeight, SRCCOPY);
    }
    tile.refresh();
}

void ShowBlockDesignTile(PictureBox& tile, bool chosen) {
    if (chosen) {
        BitBlt(tile.image, 0, 0, DesignImageWidth, DesignImageHeight, Scratch(), 0, 0, SRCCOPY);
    } else {
        StretchBlt(tile.image, SmallInset, SmallInset, SmallWidth, SmallHeight, Scratch(), 0, 0,
                   DesignImageWidth, DesignImageHeight, SRCCOPY);
    }
    tile.refresh();
}

void DisableBlockType(std::int16_t blockType) {
    session.blockEnabled[blockType] = 0;
    DrawBlockTypeTile(blockType);
    Animate(form2().block_type[blockType], TypeImageWidth, TypeImageHeight, true, 15);
}

void EnableBlockType(std::int16_t blockType) {
    session.blockEnabled[blockType] = 1;
    DrawBlockTypeTile(blockType);
    Animate(form2().block_type[blockType], TypeImageWidth, TypeImageHeight, false, 10);
}

void SelectBlockDesign(std::int16_t designIndex) {
    const std::int16_t old = session.blockDesign;
    session.blockDesign = designIndex;
    DrawBlockDesignTile(old);
    Animate(form2().block_design[old], DesignImageWidth, DesignImageHeight, true, 5);
    DrawBlockDesignTile(designIndex);
    Animate(form2().block_design[designIndex], DesignImageWidth, DesignImageHeight, false, 10);
}
