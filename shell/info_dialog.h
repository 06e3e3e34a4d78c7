#pragma once
// The information dialog Form3, in two uses: the version box (help menu "バージョン情報")
// and the level-clear card of the clear mode.

#include <cstdint>

#include "platform/controls.h"

enum InfoDialogMode : std::int16_t { InfoVersion = 1, InfoLevelClear = 2 };

class Form3 : public Form {
public:
    Form3();

    CommandButton OK_btn{"OK_btn"};  // first in the tab order: it has the focus on opening
    PictureBox title1{"title1"};     // version box: a copy of the title logo
    Image title_icon{"title_icon"};  // version box: the program icon
    PictureBox PicBack{"PicBack"};   // level-clear card: the picture behind the text
    Label lblClear{"lblClear"};      // level-clear card: "LEVEL n CLEAR ! !", inside PicBack
};

// The dialog of the latest opening; each opening makes it anew.
Form3& form3();

// Lays the dialog out for the mode and shows it modally; returns when its OK button has
// closed it. Callers stop Timer1 and the music first. Another mode shows nothing.
void ShowInfoDialog(std::int16_t mode);
// Menu item `version`.
void OnVersionMenu();
// Click of OK_btn: closes the dialog, resumes a game being played, focus back to `main`.
void OnInfoOkButton();
// Key-down of OK_btn: swallows Space and the input-method process key, so that a game key
// still held never presses the button; Enter still does.
void OnInfoOkKeyDown(std::int16_t& keyCode);
