#include "shell/main_window.h"

// The main window's own handlers are still to come.
void OnNormalModeOption() {}
void OnClearModeOption() {}
void OnNormalModeMenu() {}
void OnClearModeMenu() {}
void OnMouseControlMenu() {}
void OnNextPreviewMenu() {}
void OnPreviewMouseDown(std::int16_t button, std::int16_t shift, float x, float y) {}
void HandFocusBack() {}
