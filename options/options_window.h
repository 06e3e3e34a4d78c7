#pragma once
// The options window: the block types that may appear and the block design.

#include <cstdint>

enum TitlePress : std::int16_t { TitlePressed = 0, TitleReleased = 1 };

void ShowOptionsWindow();
// The title logo pressed like a button; its release opens the options window.
void PressTitle(std::int16_t press);
