#pragma once
// The main window's own handlers: game mode, mouse control, the preview toggle and the
// focus hand-backs. The event table itself is in form1_events.cpp.

#include <cstdint>

void OnNormalModeOption();
void OnClearModeOption();
void OnNormalModeMenu();
void OnClearModeMenu();
void OnMouseControlMenu();
void OnNextPreviewMenu();
void OnPreviewMouseDown(std::int16_t button, std::int16_t shift, float x, float y);
// The logo, the preview and the scroll bar give the keyboard focus back to `main` at once.
void HandFocusBack();
