#include "platform/platform.h"

#include <cstdio>
#include <cstdlib>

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
