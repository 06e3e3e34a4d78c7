#include "shell/startup.h"

#include "shell/form1.h"

// Start-up and the stored options are still to come.
void Main() {}
void LoadSettings() {}
void OnMainWindowUnload(bool& cancel) {}
void OnEndMenu() { form1().requestClose(); }
