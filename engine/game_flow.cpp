#include "engine/game_flow.h"

#include <cmath>
#include <initializer_list>
#include <optional>

#include "display/value_displays.h"
#include "display/well_renderer.h"
#include "engine/app_name.h"
#include "engine/blocks.h"
#include "engine/clear_mode.h"
#include "engine/game_session.h"
#include "engine/ranking_place.h"
#include "engine/view.h"
#include "platform/platform.h"
#include "records/records.h"
#include "shell/form1.h"
#include "shell/sound.h"

namespace {

const char* const ResetQuestion = "プレイ中ですが、リセットしますか？";

const char* const CaptionStart = "スタート";
const char* const CaptionPause = "一時停止";
const char* const CaptionResume = "再開";

constexpr int GameOverSteps = WellLayers;  // one a layer, 18 down to 0

void SetEnabled(std::initializer_list<Control*> controls, bool on) {
    for (Control* c : controls)
        c->setEnabled(on);
}

// The start button and the menu start always carry the same caption.
void SetStartCaption(const char* caption) {
    form1().s_button.setCaption(caption);
    form1().start.setCaption(caption);
}

void StartNewGame() {
    Form1& f = form1();
    ControlSound(SoundBgmPlay);
    if (session.gameMode == ModeClear) {
        PlaceGrayBlocks(session.level);
        f.l_level.setEnabled(true);
        ShowLevel();
    } else {
        f.l_level.setEnabled(false);  // the level display stays empty
    }
    DrawWell(DrawRebuildCache);
    SpawnNextBlock();
    DrawWell(DrawWithFalling);
    ShowLines();
    ShowScore();
    session.gameState = GamePlaying;
    SetStartCaption(CaptionPause);
    SetEnabled({&f.title0, &f.option, &f.mode_frame, &f.normal_mode, &f.clear_mode}, false);
    SetEnabled({&f.pro_button, &f.profile_view, &f.rot_button, &f.change_view}, true);
    f.g_m.setEnabled(false);
    f.save.setEnabled(true);
    f.Timer1.setEnabled(true);
}

// Also resumes from the pause of the view rotation and of the cross-section display.
void ResumeGame() {
    Form1& f = form1();
    ControlSound(SoundBgmPlay);
    session.gameState = GamePlaying;
    f.lblPause.setVisible(false);
    SetStartCaption(CaptionPause);
    StepCrossSection(SectionRevealRest);
    session.sectionLayer = 0;
    // A fast drop cut short by the pause ends; Space still counts as held.
    if (session.spaceState == SpaceFastDrop) session.spaceState = SpaceHeld;
    session.lastRotateKey = 0;
    DrawWell(DrawRebuildCache);  // shown at the next fall step
    f.Timer1.setEnabled(true);
}

// Asked only while a game runs or is paused. On Cancel a running game goes on; a paused one
// stays paused, silent and with the fall clock off.
bool ConfirmReset() {
    if (session.gameState == GameIdle) return true;
    if (platform().MsgBox(ResetQuestion, MsgOkCancelQuestionDefCancel, AppName) == MsgResultOk) {
        return true;
    }
    if (session.gameState == GamePlaying) {
        form1().Timer1.setEnabled(true);
        ControlSound(SoundBgmPlay);
    }
    session.spaceState = SpaceUp;
    return false;
}

void ShowIdleScreen() {
    Form1& f = form1();
    for (Label* banner : {&f.g_o0, &f.g_o1, &f.lblPause})
        banner->setVisible(false);
    f.nextpic[0].cls();
    f.nextpic[1].cls();
    f.line_label.setCaption("");
    f.l_level.setEnabled(true);
    f.level_label.setCaption("");
    f.score_label.setCaption("");
    SetStartCaption(CaptionStart);
    SetEnabled(
        {&f.s_button, &f.start, &f.option, &f.title0, &f.mode_frame, &f.normal_mode, &f.clear_mode},
        true);
    SetEnabled({&f.pro_button, &f.profile_view, &f.rot_button, &f.change_view, &f.save}, false);
    f.g_m.setEnabled(true);
}

// --- The game-over animation

// Pixels the banner words start outside their place: 124 at the sizes 0..4, 244 at 5..7.
int GameOverLabelOffset() {
    // The scale is rounded to the nearest integer, halves to even (lrint's default mode):
    // size 5 gives 1.5 and so 2.
    const long a = std::lrint((form1().scroll_bar.value() + 10) / 10.0);
    return int(120 * a + 4);
}

// The cubes keep their marks; only their values turn gray.
void GrayLayer(int z) {
    for (int y = WellRows - 1; y >= 0; --y) {
        for (int x = 0; x < WellColumns; ++x) {
            if (session.wellCells[y][z][x] != CellEmpty) session.wellCells[y][z][x] = CellGray;
        }
    }
}

// After k of the 19 steps the words have come k / 19 of the way in.
void PlaceBanners(int d, int k) {
    const double travelled = double(k * d) / GameOverSteps;
    form1().g_o0.setLeft(int(std::lrint(-d + travelled)));
    form1().g_o1.setLeft(int(std::lrint(d - travelled)));
}

// Lets events run until the step's tick. False once the main window has closed.
bool WaitForGameOverTick() {
    while (form1().Timer4.enabled()) {
        platform().WaitForEvents();
        if (platform().quitting()) return false;
    }
    return true;
}

// Grays the stack from the top while "GAME" and "OVER" slide in, one step per Timer4 tick.
// False when the main window closed meanwhile.
bool AnimateGameOver(int d) {
    Form1& f = form1();
    f.g_o0.setLeft(-d);
    f.g_o1.setLeft(d);
    f.g_o0.setVisible(true);
    f.g_o1.setVisible(true);
    for (int n = GameOverSteps - 1; n >= 0; --n) {
        f.Timer4.setEnabled(true);
        GrayLayer(n);
        DrawWell(DrawAllCells);
        PlaceBanners(d, GameOverSteps - n);
        if (!WaitForGameOverTick()) return false;
    }
    return true;
}

}  // namespace

void PauseGame() {
    Form1& f = form1();
    f.Timer1.setEnabled(false);
    ControlSound(SoundBgmStop);
    session.gameState = GamePaused;
    f.lblPause.setVisible(true);
    SetStartCaption(CaptionResume);
}

void StartOrPause() {
    form1().main.setFocus();
    switch (session.gameState) {
        case GameIdle:
            StartNewGame();
            break;
        case GamePlaying:
            PauseGame();
            break;
        case GamePaused:
            ResumeGame();
            break;
        default:
            break;
    }
}

void ResetGame() {
    Form1& f = form1();
    f.main.setFocus();
    f.Timer1.setEnabled(false);
    ControlSound(SoundBgmStop);
    if (!ConfirmReset()) return;
    ShowIdleScreen();
    ControlSound(SoundBgmRewind);
    ClearGameSession();
    DrawWell(DrawRebuildCache);
    DrawWell(DrawWithFalling);
}

void RunGameOver() {
    Form1& f = form1();
    ControlSound(SoundBgmRewind);
    session.gameState = GameIdle;
    session.gameOver = 1;  // from now on no key acts
    const int d = GameOverLabelOffset();
    f.Timer1.setEnabled(false);
    SetEnabled({&f.s_button, &f.start, &f.re_button, &f.reset, &f.profile_view, &f.pro_button,
                &f.rot_button, &f.change_view, &f.save},
               false);
    // A game loaded while the animation runs would be grayed and ranked as this one.
    f.load.setEnabled(false);

    if (!AnimateGameOver(d)) return;  // the window has closed: touch nothing more

    f.re_button.setEnabled(true);
    f.reset.setEnabled(true);
    if (const std::optional<std::int16_t> place = FindRankingPlace()) InsertRankingEntry(*place);
    f.load.setEnabled(true);
}
