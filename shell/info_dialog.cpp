/*
 * Shows one modal window in two forms, the version box and the level-clear card. ShowInfoDialog
 * builds a fresh window for each call, hides the parts that belong to one form only, then sizes,
 * lays out and shows the form asked for. Text is printed at a running position, so the order of
 * the print calls and the font size in force decide where each line lands. The OK button ends both
 * forms, restarting the clock and music if a game is being played.
 */
#include "shell/info_dialog.h"

#include <array>
#include <memory>
#include <string>

#include "display/layout.h"
#include "engine/game_session.h"
#include "platform/platform.h"
#include "resources/level_clear_picture.h"
#include "resources/messages.h"
#include "shell/dialogs.h"
#include "shell/form1.h"
#include "shell/sound.h"

namespace {

// Keeps the last window after it is unloaded, until the next opening replaces it.
std::unique_ptr<Form3> instance;

constexpr Color ColorBlue = 0x0000FF;
constexpr int VersionWidth = 260, VersionHeight = 245;
constexpr int CardWidth = 231, CardHeight = 210;

// The bounds are given as width, height, left, top. The button leaves 8 pixels on each side of the
// 260-pixel client area (8 + 244 + 8) and below it (207 + 30 + 8 = 245).
void LayOutVersionBox(Form3& w) {
    SetBounds(w.title1, 115, 49, 73, 0);
    SetBounds(w.title_icon, 32, 32, 20, 60);
    SetBounds(w.OK_btn, 244, 30, 8, 207);
    w.setCaption("バージョン情報");
    BitBlt(w.title1.image, 0, 0, 115, 49, form1().title0.image, 0, 0, SRCCOPY);
    w.title1.refresh();
    w.title1.setVisible(true);
    w.title_icon.setPicture(form1().icon);
    w.title_icon.setVisible(true);
}

// The name and version stand beside the icon; the logo fills the space of the empty lines
// above them.
void PrintVersionText(Form3& w) {
    for (int i = 0; i < 5; ++i)
        w.print("");
    w.print(VersionNameLine);
    w.print(VersionNumberLine);
    w.print("");
}

// A dark line directly above a white one looks like an engraved groove.
void DrawSeparator(Form3& w) {
    w.drawLine(8, 130, 252, 130, ColorDarkGray);
    w.drawLine(8, 131, 252, 131, ColorWhite);
}

// Printing goes on where the separator's second line ended; half-height empty lines keep the
// three credits apart.
void PrintCredits(Form3& w) {
    // At 15 twips per pixel the sizes are 10 and 5; at 12 they are 8 and 4. The base size must be
    // back before each credit is printed.
    const float base = ScaledFontSize(10);
    w.print("");
    for (std::size_t i = 0; i < VersionCreditLines.size(); ++i) {
        if (i > 0) {
            w.setFontSize(ScaledFontSize(5));
            w.print("");
            w.setFontSize(base);
        }
        w.print(VersionCreditLines[i]);
    }
}

void LayOutLevelClearCard(Form3& w) {
    // The picture is 227 pixels wide; with a 2-pixel border on both sides that makes 231, the full
    // width of the card.
    SetBounds(w.PicBack, 231, 164, 0, 0);
    SetBounds(w.lblClear, 121, 57, 56, 56);
    SetBounds(w.OK_btn, 215, 30, 8, 172);
    // The stored level counts from 0, so level 0 is announced as "LEVEL 1 CLEAR ! !".
    w.lblClear.setCaption("LEVEL " + std::to_string(session.level + 1) + " CLEAR ! !");
    w.lblClear.setFontSize(ScaledFontSize(20));
    w.setCaption("クリア");
    w.PicBack.setVisible(true);
    w.lblClear.setVisible(true);
}

}  // namespace

Form3::Form3() : Form("Form3") {
    setBackColor(ColorLightGray);
    fixedBorder = true;
    minimizeBox = false;
    maximizeBox = false;
    closeBox = false;
    closeButton = &OK_btn;

    add(OK_btn);
    OK_btn.setCaption("OK");
    OK_btn.onClick = OnInfoOkButton;
    OK_btn.onKeyDown = [](std::int16_t& keyCode, std::int16_t) { OnInfoOkKeyDown(keyCode); };

    add(title1);
    title1.setBackColor(ColorWhite);
    add(title_icon);

    add(PicBack);
    PicBack.setBorder(2);
    SetBounds(PicBack, 231, 164, 0, 0);
    // Painted by code at each construction, hence at every opening, for the version box too.
    BitBlt(PicBack.image, 0, 0, LevelClearPictureWidth, LevelClearPictureHeight,
           LevelClearPicture(), 0, 0, SRCCOPY);
    add(lblClear, &PicBack);
    lblClear.setTransparent(true);
    lblClear.setForeColor(ColorBlue);
    lblClear.setFont(Font{"ＭＳ Ｐゴシック", 9});
    lblClear.setAlignment(Align::Left);
    lblClear.wordWrap = true;

    OK_btn.setFocus();
}

Form3& form3() {
    if (!instance) instance = std::make_unique<Form3>();
    return *instance;
}

void ShowInfoDialog(std::int16_t mode) {
    Form3& w = MakeWindowAnew(instance);
    const float base = ScaledFontSize(10);
    w.setFontSize(base);
    // The layout functions only switch their own parts on, so everything optional has to be off
    // first.
    for (Control* c : std::array<Control*, 4>{&w.title1, &w.title_icon, &w.PicBack, &w.lblClear}) {
        c->setVisible(false);
    }
    w.OK_btn.setFontSize(base);
    if (mode == InfoVersion) {
        SizeAndCentreDialog(w, VersionWidth, VersionHeight);
        LayOutVersionBox(w);
        PrintVersionText(w);
        DrawSeparator(w);
        PrintCredits(w);
    } else if (mode == InfoLevelClear) {
        SizeAndCentreDialog(w, CardWidth, CardHeight);
        LayOutLevelClearCard(w);
    } else {
        // An unknown mode shows nothing, though the previous window has already been replaced.
        return;
    }
    platform().showModal(w);
}

// The clock and music stop before the modal call, so the blocks don't fall behind the box;
// OnInfoOkButton starts them again.
void OnVersionMenu() {
    form1().Timer1.setEnabled(false);
    ControlSound(SoundBgmStop);
    ShowInfoDialog(InfoVersion);
}

void OnInfoOkButton() {
    form3().unload();
    ResumeIfPlaying();
    // The well picture takes the game keys, so it needs the focus back before play can go on.
    form1().main.setFocus();
}

void OnInfoOkKeyDown(std::int16_t& keyCode) {
    // The code is passed by reference, so the caller sees 0 instead of Space, which would
    // otherwise press the focused button. With an input method active, Windows reports keys it has
    // taken as VK_PROCESSKEY.
    if (keyCode == VK_SPACE || keyCode == VK_PROCESSKEY) keyCode = 0;
}
