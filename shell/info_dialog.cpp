#include "shell/info_dialog.h"

// The information dialog is still to come.
void ShowInfoDialog(std::int16_t mode) {}
void OnVersionMenu() {}
