#pragma once
// Test pictures whose pixels tell where they came from.

#include "platform/bitmap.h"

// A bitmap whose every pixel differs, so a misplaced copy shows; salt sets it apart from
// another such bitmap of the same size.
inline Bitmap Numbered(int w, int h, Color salt) {
    Bitmap b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.setPixel(x, y, (Color(y * 977 + x * 131) ^ salt) & 0xFFFFFF);
    return b;
}
