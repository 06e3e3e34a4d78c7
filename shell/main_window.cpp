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

// An option that is on while its flag is 0 turned over; its menu item is checked while on.
std::int16_t TurnedOver(std::int16_t offFlag, MenuItem& item) {
    const std::int16_t turned = offFlag == 0 ? 1 : 0;
    item.setChecked(turned == 0);
    return turned;
}

void TogglePreview() {
    session.nextHidden = TurnedOver(session.nextHidden, form1().next_visible);
    DrawNextPreview(PreviewShowOnly);
}

}  // namespace

void OnNormalModeOption() {
    ChooseMode(ModeNormal);
}

void OnClearModeOption() {
    ChooseMode(ModeClear);
}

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
    session.mouseOff = TurnedOver(session.mouseOff, form1().mouse_ctrl);
}

void OnNextPreviewMenu() {
    TogglePreview();
}

void OnPreviewMouseDown(std::int16_t button, std::int16_t shift, float x, float y) {
    if (button != MouseRight) TogglePreview();
}

void HandFocusBack() {
    form1().main.setFocus();
}
