#pragma once
// The help window Form5: three pages of help text chosen with the buttons beside it.

#include <array>
#include <cstdint>

#include "platform/controls.h"

class Form5 : public Form {
public:
    Form5();

    TextBox help_text{"help_text"};
    // The members of the button array but_hlp: 0, 1, 2 the pages, 5 OK; null for 3 and 4 and
    // any other index.
    CommandButton* but_hlp(std::int16_t index);

private:
    std::array<CommandButton, 4> buttons_{CommandButton{"but_hlp(0)"}, CommandButton{"but_hlp(1)"},
                                          CommandButton{"but_hlp(2)"}, CommandButton{"but_hlp(5)"}};
};

// The help window of the latest opening; each opening makes it anew.
Form5& form5();

// Menu item `explain`: stops the fall clock and the music, then shows the help window.
void OnHelpContentsMenu();
// Makes the window anew on page 0 and shows it modally; returns once it has been closed.
void ShowHelpWindow();
// Click of but_hlp(index): 0..2 show that page from its first line; 5 closes the window and
// resumes a game being played; any other index does nothing.
void OnHelpButton(std::int16_t index);
