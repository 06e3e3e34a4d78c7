#include "shell/main_window.h"

#include "display/next_preview.h"
#include "engine/game_session.h"
#include "shell/form1.h"

namespace {

// The two menu check marks always agree with the mode.
void CheckModeMenus(std::int16_t mode) {
    Form1& w = form1();
    if (mode == ModeNormal) {
        w.clear_m.setChecked(false);
        w.normal_m.setChecked(true);
    } else {
        w.normal_m.setChecked(false);
        w.clear_m.setChecked(true);
    }
}

void ChooseMode(std::int16_t mode) {
    session.gameMode = mode;
    CheckModeMenus(mode);
}

void TogglePreview() {
    Form1& w = form1();
    if (session.nextHidden == 0) {
        session.nextHidden = 1;
        w.next_visible.setChecked(false);
    } else {
        session.nextHidden = 0;
        w.next_visible.setChecked(true);
    }
    DrawNextPreview(PreviewShowOnly);
}

}  // namespace

void OnNormalModeOption() { ChooseMode(ModeNormal); }

void OnClearModeOption() { ChooseMode(ModeClear); }

// The focus selects the option button, whose click runs the same steps once more; the focus
// then stays on the option button.
void OnNormalModeMenu() {
    ChooseMode(ModeNormal);
    form1().normal_mode.setFocus();
}

void OnClearModeMenu() {
    ChooseMode(ModeClear);
    form1().clear_mode.setFocus();
}

// The held state of the left button is left alone, so a drag in progress goes on.
void OnMouseControlMenu() {
    Form1& w = form1();
    if (session.mouseOff == 0) {
        session.mouseOff = 1;
        w.mouse_ctrl.setChecked(false);
    } else {
        session.mouseOff = 0;
        w.mouse_ctrl.setChecked(true);
    }
}

void OnNextPreviewMenu() { TogglePreview(); }

void OnPreviewMouseDown(std::int16_t button, std::int16_t shift, float x, float y) {
    if (button != MouseRight) TogglePreview();
}

void HandFocusBack() { form1().main.setFocus(); }
