/*
 * Each call copies the current session value into its label as text; level is stored from 0.
 */
#include "display/value_displays.h"

#include <string>

#include "engine/game_session.h"
#include "shell/form1.h"

void ShowScore() { form1().score_label.setCaption(std::to_string(session.score)); }

void ShowLines() { form1().line_label.setCaption(std::to_string(session.lines)); }

void ShowLevel() { form1().level_label.setCaption(std::to_string(session.level + 1)); }
