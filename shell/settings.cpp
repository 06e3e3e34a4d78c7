// The seven stored options, the finishing of the main window at start-up, and shutdown.
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "display/layout.h"
#include "display/next_preview.h"
#include "display/well_renderer.h"
#include "engine/game_session.h"
#include "platform/platform.h"
#include "platform/settings_store.h"
#include "shell/form1.h"
#include "shell/sound.h"
#include "shell/startup.h"

namespace {

constexpr const char* OptionsSection = "Setting";
constexpr const char* QuitWhilePlayingQuestion = "プレイ中ですが、終了しますか？";

// "block": bit i enables block type i. The default leaves the types 5, 6 and 7 off; the
// accepted range keeps at least one type on and no bit above 11.
constexpr std::int32_t DefaultBlockMask = 3871;
constexpr std::int32_t HighestBlockMask = 4095;

// --- reading a stored number

// The number a stored text stands for: decimal, optionally signed, with an optional fraction
// and exponent, blanks around it allowed. Anything else is no number at all.
std::optional<double> ParseNumber(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Also keeps out a second sign, "inf" and "nan", which from_chars would take.
    if (text.empty() ||
        !(std::isdigit(static_cast<unsigned char>(text.front())) || text.front() == '.')) {
        return std::nullopt;
    }
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

// Nearest whole number, a half going to the even neighbour.
double RoundHalfEven(double value) {
    return value - std::remainder(value, 1.0);
}

// One of the six small options: converted to a 16-bit integer, then range-tested. A text
// that is no number, or a number beyond 16 bits, counts as out of range: the default, not
// the nearest bound.
std::int16_t ReadOption(const char* key, std::int16_t defaultValue, std::int16_t highest) {
    const std::optional<double> number =
        ParseNumber(GetSetting(AppName, OptionsSection, key, std::to_string(defaultValue)));
    if (!number) return defaultValue;
    const double whole = RoundHalfEven(*number);
    if (whole < 0 || whole > highest) return defaultValue;
    return std::int16_t(whole);
}

// "block" is range-tested as the number it is, before its bits are taken.
std::int32_t ReadBlockMask() {
    const std::optional<double> number =
        ParseNumber(GetSetting(AppName, OptionsSection, "block", std::to_string(DefaultBlockMask)));
    if (!number || *number < 1 || *number > HighestBlockMask) return DefaultBlockMask;
    return std::int32_t(RoundHalfEven(*number));
}

void WriteOption(const char* key, std::int32_t value) {
    SaveSetting(AppName, OptionsSection, key, std::to_string(value));
}

// --- the options, read and shown in the order they are stored

void ReadBlockTypes() {
    std::int32_t mask = ReadBlockMask();
    for (int i = BlockTypeCount - 1; i >= 0; --i) {
        session.blockEnabled[i] = std::int16_t(mask / (1 << i));
        mask %= 1 << i;
    }
}

void ReadGameMode() {
    session.gameMode = ReadOption("mode", ModeNormal, ModeClear);
    if (session.gameMode != ModeClear) return;  // the initial selection stands
    Form1& f = form1();
    // Selecting the button raises its click, which does the same as the next two lines.
    f.clear_mode.setValue(true);
    f.normal_m.setChecked(false);
    f.clear_m.setChecked(true);
}

void ReadMouseControl() {
    session.mouseOff = ReadOption("mouse", 0, 1);
    if (session.mouseOff == 1) form1().mouse_ctrl.setChecked(false);
}

void ReadPreview() {
    session.nextHidden = ReadOption("next", 0, 1);
    if (session.nextHidden != 1) return;
    form1().next_visible.setChecked(false);
    DrawNextPreview(PreviewShowOnly);
}

void ReadScreenSize() {
    Form1& f = form1();
    // screenSize first, so that the scroll bar's change handler finds nothing to do.
    session.screenSize = ReadOption("size", 0, 7);
    f.scroll_bar.setValue(session.screenSize);
    f.small_size.setEnabled(session.screenSize > 0);
    f.large_size.setEnabled(session.screenSize < 7);
}

void ReadSound() {
    Form1& f = form1();
    session.soundOff = ReadOption("sound", 0, 3);
    f.snd_MIDI.setChecked((session.soundOff & BgmOff) == 0);
    f.snd_wave.setChecked((session.soundOff & EffectsOff) == 0);
}

void ReadOptions() {
    ReadBlockTypes();
    session.blockDesign = ReadOption("design", 2, 2);
    ReadGameMode();
    ReadMouseControl();
    ReadPreview();
    ReadScreenSize();
    ReadSound();
}

// In one rewrite of the store, on disk when this returns. Nothing is left to tell of a failure:
// the window closes all the same.
void WriteOptions() {
    SettingsBatch batch(AppName);
    std::int32_t mask = 0;
    for (int i = 0; i < BlockTypeCount; ++i)
        mask += session.blockEnabled[i] * (1 << i);
    WriteOption("block", mask);
    WriteOption("design", session.blockDesign);
    WriteOption("mode", session.gameMode);
    WriteOption("mouse", session.mouseOff);
    WriteOption("next", session.nextHidden);
    WriteOption("size", session.screenSize);
    WriteOption("sound", session.soundOff);
}

// --- finishing the main window

void CentreOnScreen() {
    Form1& f = form1();
    const Platform& p = platform();
    const double left = (p.screenWidthTwips() - f.outerWidth()) / 2.0;
    const double top = (p.screenHeightTwips() - f.outerHeight()) / 2.0;
    f.setOuterPosition(int(RoundHalfEven(left)), int(RoundHalfEven(top)));
}

// The renderer's hidden surfaces; each starts blank, but bgd keeps the background it holds.
void SizeOffScreenPictures() {
    Form1& f = form1();
    for (int i = 0; i < 32; ++i)
        SetBounds(*f.work[i], 30, 266, 0, 0);
    SetBounds(*f.work[32], 124, 393, 0, 0);
    SetBounds(f.bgd, 124, 393, 0, 0);
    SetBounds(f.nextpic[1], 115, 119, 0, 0);
}

// The frame measures its contents in twips.
void PlaceModeButtons() {
    Form1& f = form1();
    const double tx = platform().twipsPerPixelX();
    const auto ty = std::int16_t(RoundHalfEven(platform().twipsPerPixelY()));
    const auto x = [tx](int px) { return std::int16_t(RoundHalfEven(px * tx)); };
    SetBounds(f.normal_mode, x(81), std::int16_t(12 * ty), x(8), std::int16_t(16 * ty));
    SetBounds(f.clear_mode, x(81), std::int16_t(12 * ty), x(8), std::int16_t(32 * ty));
}

// Sizes are given for 96 dpi (15 twips per pixel); text keeps its pixel size elsewhere.
void ScaleFonts() {
    Form1& f = form1();
    const double tx = platform().twipsPerPixelX();
    const auto scaled = [tx](int base) { return float(std::floor(base * tx / 15)); };
    for (CommandButton* b : {&f.s_button, &f.re_button, &f.pro_button, &f.rot_button}) {
        b->setFontSize(scaled(10));
    }
    f.mode_frame.setFontSize(scaled(8));
    f.normal_mode.setFontSize(scaled(9));
    f.clear_mode.setFontSize(scaled(9));
    for (Label* l : {&f.level_label, &f.line_label, &f.score_label})
        l->setFontSize(scaled(14));
    for (Label* l : {&f.l_level, &f.l_line, &f.l_score})
        l->setFontSize(scaled(9));
}

void FinishMainWindow() {
    Form1& f = form1();
    LayoutMainWindow();
    CentreOnScreen();
    SizeOffScreenPictures();
    PlaceModeButtons();
    ScaleFonts();
    for (Label* banner : {&f.g_o0, &f.g_o1, &f.lblPause})
        banner->setVisible(false);
}

}  // namespace

void LoadSettings() {
    ReadOptions();
    FinishMainWindow();
    ClearGameSession();
    DrawWell(DrawWithFalling);
    platform().showForm(form1());
}

void OnMainWindowUnload(bool& cancel) {
    Form1& f = form1();
    f.Timer1.setEnabled(false);
    // The music stays silent while the question is open.
    ControlSound(SoundBgmStop);
    if (session.gameState != GameIdle &&
        platform().MsgBox(QuitWhilePlayingQuestion, MsgOkCancelQuestionDefCancel, AppName) ==
            MsgResultCancel) {
        if (session.gameState == GamePlaying) {
            f.Timer1.setEnabled(true);
            ControlSound(SoundBgmPlay);
        }
        // The key-up of a Space held when the question opened went to the message box.
        session.spaceState = SpaceUp;
        cancel = true;
        return;
    }
    CloseMusicDevice();
    WriteOptions();
}

void OnEndMenu() {
    form1().requestClose();
}
