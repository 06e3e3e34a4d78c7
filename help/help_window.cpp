/*
 * Builds the help window, lays out its controls and swaps the page text as the buttons are
 * clicked. One owned instance is replaced at each opening, so the click handler reaches the window
 * through form5() and keeps no reference. Opening makes the window, sizes it, places the controls
 * and sets page 0 before the modal show.
 */
#include "help/help_window.h"

#include <memory>

#include "display/layout.h"
#include "platform/platform.h"
#include "resources/help_texts.h"
#include "shell/dialogs.h"
#include "shell/form1.h"
#include "shell/sound.h"

namespace {

std::unique_ptr<Form5> instance;

constexpr std::int16_t OkButton = 5;
// Entry n pairs with buttons_[n] and ButtonCaptions[n], so the three arrays must keep one order
// and length.
constexpr std::array<std::int16_t, 4> ButtonIndexes{0, 1, 2, OkButton};
constexpr std::array<const char*, 4> ButtonCaptions{"操作方法", "遊び方", "機能", "OK"};
constexpr int ClientWidth = 416, ClientHeight = 216;

void LayOutControls(Form5& w) {
    w.help_text.setFontSize(ScaledFontSize(11));
    for (std::int16_t i : ButtonIndexes)
        w.but_hlp(i)->setFontSize(ScaledFontSize(10));
    SetBounds(w.help_text, 305, 201, 8, 8);
    for (std::int16_t i : ButtonIndexes) {
        // The index sets the row: pages start at 8, 40 and 72, OK at 168. OK ends at 209, level
        // with the text box.
        SetBounds(*w.but_hlp(i), 89, i == OkButton ? 41 : 25, 320, std::int16_t(8 + 32 * i));
    }
}

}  // namespace

Form5::Form5() : Form("Form5") {
    setCaption("VULMEKのヘルプ");
    fixedBorder = true;
    minimizeBox = false;
    maximizeBox = false;
    closeBox = false;
    closeButton = &buttons_.back();  // but_hlp(5), OK

    add(help_text);
    help_text.multiLine = true;
    help_text.readOnly = true;
    help_text.setBackColor(ColorWhite);
    for (std::size_t n = 0; n < buttons_.size(); ++n) {
        const std::int16_t index = ButtonIndexes[n];
        add(buttons_[n]);
        buttons_[n].setCaption(ButtonCaptions[n]);
        buttons_[n].onClick = [index] { OnHelpButton(index); };
    }
    but_hlp(0)->defaultButton = true;
    // The text box takes the keys, so the arrow keys scroll the page.
    help_text.setFocus();
}

// Index and position differ: 5 is found at n = 3. Callers here dereference the result unchecked,
// so they must pass listed indexes only.
CommandButton* Form5::but_hlp(std::int16_t index) {
    for (std::size_t n = 0; n < ButtonIndexes.size(); ++n) {
        if (ButtonIndexes[n] == index) return &buttons_[n];
    }
    return nullptr;
}

Form5& form5() {
    if (!instance) instance = std::make_unique<Form5>();
    return *instance;
}

void OnHelpContentsMenu() {
    form1().Timer1.setEnabled(false);
    ControlSound(SoundBgmStop);
    ShowHelpWindow();
}

void ShowHelpWindow() {
    Form5& w = MakeWindowAnew(instance);
    SizeAndCentreDialog(w, ClientWidth, ClientHeight);
    LayOutControls(w);
    w.help_text.setText(HelpPageText(0));
    platform().showModal(w);
}

void OnHelpButton(std::int16_t index) {
    if (index >= 0 && index < HelpPageCount) {
        form5().help_text.setText(HelpPageText(index));
    } else if (index == OkButton) {
        form5().unload();
        // Counterpart of the stop in OnHelpContentsMenu.
        ResumeIfPlaying();
        form1().main.setFocus();
    }
}
