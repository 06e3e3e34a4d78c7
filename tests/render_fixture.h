#pragma once
// A main window whose drawing surfaces have their start-up sizes, for the renderer's tests,
// and a way to keep pictures as PNG files for people to look at.

#include <QImage>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "display/layout.h"
#include "tests/game_fixture.h"

class RenderTest : public GameTest {
  protected:
    RenderTest() {
        for (int c = 0; c < 32; ++c)
            SetBounds(*f.work[c], 30, 266, 0, 0);
        SetBounds(*f.work[32], 124, 393, 0, 0);
        SetBounds(f.nextpic[0], 115, 119, 0, 0);
        SetBounds(f.nextpic[1], 115, 119, 0, 0);
        SetSizeStep(0);
    }

    // The extra height of the well picture at each window size step.
    static constexpr int ExtraHeight[8] = {0, 39, 78, 117, 156, 194, 233, 272};

    // Window size step 0..7, with `main` as large as the layout makes it.
    void SetSizeStep(int step) {
        session.screenSize = std::int16_t(step);  // so the scroll bar's handler has nothing to do
        f.scroll_bar.setValue(step);
        SetBounds(f.main, std::int16_t(124 + 12 * step), std::int16_t(393 + ExtraHeight[step]), 0,
                  0);
    }

    // A settled cube of `value` at (y, z, x).
    void PutCube(int y, int z, int x, std::int16_t value = 1, std::int16_t mark = MarkNone) {
        session.wellCells[y][z][x] = value;
        session.wellMarks[y][z][x] = mark;
    }

    const Bitmap& Frame() const { return f.work[32]->image; }

    // Writes the bitmap as name.png into $VULMEK_TEST_OUTPUT; true when written.
    static bool SavePng(const Bitmap& b, const std::string& name, int zoom = 1) {
        const char* dir = std::getenv("VULMEK_TEST_OUTPUT");
        if (!dir) return true;  // run outside CTest: nobody to look at it
        QImage image(b.width() * zoom, b.height() * zoom, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, 0xFF000000u | b.pixel(x / zoom, y / zoom));
        std::filesystem::create_directories(dir);
        return image.save(QString::fromStdString(std::string(dir) + "/" + name + ".png"));
    }
};
