#include "display/well_renderer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "display/sprites.h"
#include "engine/game_session.h"
#include "shell/form1.h"

namespace {

constexpr int FrameWidth = 120, FrameHeight = 389;
constexpr int ColumnWidth = 30, ColumnHeight = 266;
constexpr int ColumnCubeTop = 224;   // a layer-0 cube in a column picture (266 - 42)
constexpr int ColumnFloorTop = 239;  // the floor shadow in a column picture (224 + 15)
constexpr int TopLayer = WellLayers - 1;
constexpr Color FrontEdgeGray = ColorLightGray;

// Column picture c shows the column at x = c mod 4, y = 3 - c div 4 (back row first).
constexpr int ColumnIndex(int x, int y) {
    return x + 4 * (3 - y);
}
constexpr int ColumnX(int c) {
    return c % 4;
}
constexpr int ColumnY(int c) {
    return 3 - c / 4;
}

// Top-left corner, in the frame, of the sprite of the cell (y, z, x), and of the column
// picture of (x, y).
constexpr int SpriteLeft(int x, int y) {
    return 21 * x + 9 * y;
}
constexpr int SpriteTop(int x, int y, int z) {
    return 320 + 9 * x - 17 * y - 15 * z;
}
constexpr int FloorShadowTop(int x, int y) {
    return 335 + 9 * x - 17 * y;
}
constexpr int ColumnTop(int x, int y) {
    return 96 + 9 * x - 17 * y;
}

std::int16_t CellAt(int y, int z, int x) {
    return session.wellCells[y][z][x];
}
std::int16_t MarkAt(int y, int z, int x) {
    return session.wellMarks[y][z][x];
}

// Drawn at all: a cube that is not hidden.
bool IsVisible(int y, int z, int x) {
    return CellAt(y, z, x) != CellEmpty && MarkAt(y, z, x) < MarkHidden;
}
// Held by the cache: a visible cube that has come to rest.
bool IsSettledVisible(int y, int z, int x) {
    return CellAt(y, z, x) != CellEmpty && MarkAt(y, z, x) == MarkNone;
}

using SupportRule = bool (*)(int y, int z, int x);

// Where the shadow of the cube at (y, z, x) falls: on the top face of the cube in layer
// `layer`, on the floor, or nowhere (the cube rests on a support, or on the floor itself).
struct Shadow {
    enum Kind { None, OnCube, OnFloor } kind;
    int layer;
};

Shadow FindShadow(int y, int z, int x, SupportRule isSupport) {
    for (int f = z - 1; f >= 0; --f) {
        if (!isSupport(y, f, x)) continue;
        if (f == z - 1) return {Shadow::None, 0};
        return {Shadow::OnCube, f};
    }
    return {z >= 1 ? Shadow::OnFloor : Shadow::None, 0};
}

const Bitmap& Sheet() {
    return form1().block0.image;
}
Bitmap& Frame() {
    return form1().work[32]->image;
}

// The first row of each column picture that the last rebuild drew on; above it both pictures
// are white, and a white mask and image composite to nothing, so a frame skips those rows.
// Until the first rebuild every row counts.
std::array<int, 16> columnContentTop{};

// Rebuilds the mask and the image of one column from its settled visible cubes.
void RebuildColumn(int x, int y) {
    PictureBox& maskBox = *form1().work[ColumnIndex(x, y)];
    PictureBox& imageBox = *form1().work[ColumnIndex(x, y) + 16];
    maskBox.cls();
    imageBox.cls();
    const int design = session.blockDesign;
    int& contentTop = columnContentTop[ColumnIndex(x, y)];
    contentTop = ColumnHeight;
    for (int z = 0; z < PlayLayers; ++z) {
        if (!IsSettledVisible(y, z, x)) continue;
        // Shadows fall below the cube, so the highest cube is the top of the drawing.
        contentTop = std::max(0, ColumnCubeTop - 15 * z);
        const Shadow shadow = FindShadow(y, z, x, IsSettledVisible);
        if (shadow.kind == Shadow::OnCube) {
            ApplyTopShadow(imageBox.image, 0, ColumnCubeTop - 15 * shadow.layer, Sheet(), design);
        } else if (shadow.kind == Shadow::OnFloor) {
            // In the mask too, so that compositing leaves the floor dark under it.
            ApplyFloorShadow(maskBox.image, 0, ColumnFloorTop, Sheet(), design);
            ApplyFloorShadow(imageBox.image, 0, ColumnFloorTop, Sheet(), design);
        }
        BitBlt(maskBox.image, 0, ColumnCubeTop - 15 * z, SpriteWidth, SpriteHeight, Sheet(),
               MaskLeft(design), SheetBandTop, SRCAND);
        PaintCube(imageBox.image, 0, ColumnCubeTop - 15 * z, Sheet(), CellAt(y, z, x), design, y);
    }
}

// Paints one visible cell straight into the frame, its shadow first.
void PaintCellDirect(int y, int z, int x) {
    if (!IsVisible(y, z, x)) return;
    const int design = session.blockDesign;
    const Shadow shadow = FindShadow(y, z, x, IsVisible);
    if (shadow.kind == Shadow::OnCube)
        ApplyTopShadow(Frame(), SpriteLeft(x, y), SpriteTop(x, y, shadow.layer), Sheet(), design);
    else if (shadow.kind == Shadow::OnFloor)
        ApplyFloorShadow(Frame(), SpriteLeft(x, y), FloorShadowTop(x, y), Sheet(), design);
    PaintCube(Frame(), SpriteLeft(x, y), SpriteTop(x, y, z), Sheet(), CellAt(y, z, x), design, y);
}

void CopyBackground() {
    BitBlt(Frame(), 0, 0, FrameWidth, FrameHeight, form1().bgd.image, 0, 0, SRCCOPY);
}

// Lays the cached column over the frame: the mask clears the silhouettes, the image fills them.
void CompositeColumn(int c) {
    const int x = ColumnX(c), y = ColumnY(c);
    const int top = columnContentTop[c], rows = ColumnHeight - top;
    if (rows <= 0) return;
    BitBltMaskedImage(Frame(), SpriteLeft(x, y), ColumnTop(x, y) + top, ColumnWidth, rows,
                      form1().work[c]->image, form1().work[c + 16]->image, 0, top);
}

// The lowest layer of a falling cube in each column; TopLayer + 1 where there is none.
std::array<int, 16> LowestFallingLayers() {
    std::array<int, 16> lowest;
    lowest.fill(TopLayer + 1);
    for (int i = 0; i <= session.lastCube; ++i) {
        int& z = lowest[ColumnIndex(session.cubeX[i], session.cubeY[i])];
        z = std::min(z, TopLayer);
        z = std::min(z, int(session.cubeZ[i]));
    }
    return lowest;
}

void DrawCached() {
    CopyBackground();
    const std::array<int, 16> lowest = LowestFallingLayers();
    for (int c = 0; c < 16; ++c) {
        CompositeColumn(c);
        // Repaint from the falling cube up, so cubes above it stay in front of it.
        for (int z = lowest[c]; z <= TopLayer; ++z)
            PaintCellDirect(ColumnY(c), z, ColumnX(c));
    }
}

void DrawEveryCell() {
    CopyBackground();
    for (int c = 0; c < 16; ++c)
        for (int z = 0; z <= TopLayer; ++z)
            PaintCellDirect(ColumnY(c), z, ColumnX(c));
}

// The frame's size in `main` at window size step v: the scale (v + 10) / 10 in single
// precision, the product in double, rounded half to even.
int ScaledLength(int length, int v) {
    const float scale = float(v + 10) / 10.0f;
    return int(std::nearbyint(double(length) * double(scale)));
}

void Finish() {
    Bitmap& frame = Frame();
    DrawLine(frame, 0, 113, 83, 148, FrontEdgeGray);
    DrawLine(frame, 119, 81, 83, 148, FrontEdgeGray);
    DrawLine(frame, 83, 388, 83, 148, FrontEdgeGray);
    PictureBox& main = form1().main;
    const int v = form1().scroll_bar.value();
    if (v == 0) {
        BitBlt(main.image, 0, 0, FrameWidth, FrameHeight, frame, 0, 0, SRCCOPY);
    } else {
        StretchBlt(main.image, 0, 0, ScaledLength(FrameWidth, v), ScaledLength(FrameHeight, v),
                   frame, 0, 0, FrameWidth, FrameHeight, SRCCOPY);
    }
    main.refresh();
}

}  // namespace

void DrawWell(std::int16_t drawMode) {
    switch (drawMode) {
        case DrawRebuildCache:
            for (int y = 3; y >= 0; --y)
                for (int x = 0; x < 4; ++x)
                    RebuildColumn(x, y);
            return;
        case DrawWithFalling:
            DrawCached();
            break;
        case DrawAllCells:
            DrawEveryCell();
            break;
        default:
            return;
    }
    Finish();
}
