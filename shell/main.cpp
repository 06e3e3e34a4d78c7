// The program's entry.
#include <cstdio>

int main() {
    std::puts("VULMEK: the game's rules are built; its window comes with a later step.");
    return 0;
}
