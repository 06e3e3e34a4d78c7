#include "options/options_window.h"

// The options window is still to come.
void ShowOptionsWindow() {}
void PressTitle(std::int16_t press) {}
