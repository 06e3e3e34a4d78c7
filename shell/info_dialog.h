#pragma once
// The information dialog: the version box and the level-clear card.

#include <cstdint>

enum InfoDialogMode : std::int16_t { InfoVersion = 1, InfoLevelClear = 2 };

// Shows the dialog modally and returns when its OK button has closed it.
void ShowInfoDialog(std::int16_t mode);
void OnVersionMenu();
