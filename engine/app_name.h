#pragma once
// The program's name, as the player sees it: the main window's caption, the title of the
// message boxes, and the application the options and the ranking live under in the settings
// store (one reading of the store serves both only because they name it alike).

inline constexpr char AppName[] = "VULMEK";
