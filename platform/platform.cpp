/*
 * Keeps the pointer to the backend in force, which it does not own, and supplies the line height
 * for backends that do not measure fonts.
 */
#include "platform/platform.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/controls.h"

namespace {
Platform* current = nullptr;
}

Platform& platform() {
    if (!current) {
        std::fputs("no platform backend installed\n", stderr);
        std::abort();
    }
    return *current;
}

void installPlatform(Platform* p) { current = p; }

bool hasPlatform() { return current != nullptr; }

// Rounds up: size 9 at 15 twips a pixel gives 180 / 15 = 12, size 10 gives 13.3 and so 14.
int Platform::DefaultTextHeight(const Font& font, float twipsPerPixelY) {
    // A point is 20 twips.
    return int(std::ceil(font.size * 20.0f / twipsPerPixelY));
}
