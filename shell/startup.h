#pragma once
// The program's start-up, settings and shutdown.

// Program folder, music device, ranking, slot captions, then LoadSettings.
void Main();
// Reads and applies the seven options, lays out and shows the main window.
void LoadSettings();
// The main window is about to close; cancel keeps it open.
void OnMainWindowUnload(bool& cancel);
void OnEndMenu();
