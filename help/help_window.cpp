#include "help/help_window.h"

// The help window is still to come.
void OnHelpContentsMenu() {}
