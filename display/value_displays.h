#pragma once
// The LEVEL, LINE and SCORE displays of the main window.

// score_label shows score in decimal digits.
void ShowScore();
// line_label shows lines.
void ShowLines();
// level_label shows level + 1 (levels are shown from 1).
void ShowLevel();
