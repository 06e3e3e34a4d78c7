// The main window's event table: every handler forwards to the procedure that owns the event.
#include "display/layout.h"
#include "engine/fall.h"
#include "engine/game_flow.h"
#include "engine/input.h"
#include "engine/view.h"
#include "help/help_window.h"
#include "options/options_window.h"
#include "records/records.h"
#include "shell/form1.h"
#include "shell/info_dialog.h"
#include "shell/main_window.h"
#include "shell/sound.h"
#include "shell/startup.h"

// Called at the end of Form1's constructor, once save_file and load_file are filled, since the
// slot loop below dereferences them. Code that needs form1() may run only inside a handler, when
// an event arrives, not during the wiring. The handlers are members of the form's own controls, so
// the captured reference to f lasts as long as they do.
void WireForm1Events(Form1& f) {
    // Setting cancel to true keeps the window open, as when the player declines to quit a running
    // game.
    f.onUnload = [](bool& cancel) { OnMainWindowUnload(cancel); };

    f.Timer1.onTick = [] { DropOneStep(); };                // OnFallTimer
    // The timer switches itself off at its first tick, so one enabling covers a single interval of
    // 300 ms. Timer4 below does the same with 100 ms.
    f.Timer2.onTick = [&f] { f.Timer2.setEnabled(false); };  // OnDoublePressTimer
    f.Timer3.onTick = [] { OnBgmTimer(); };
    f.Timer4.onTick = [&f] { f.Timer4.setEnabled(false); };  // OnGameOverStepTimer

    f.main.onKeyDown = OnMainKeyDown;
    f.main.onKeyUp = OnMainKeyUp;
    f.main.onMouseDown = OnMainMouseDown;
    f.main.onMouseUp = OnMainMouseUp;
    f.main.onDblClick = OnMainDblClick;
    f.main.onMouseMove = OnMainMouseMove;

    // Press and release apply the same button test, so a right click changes the logo in neither.
    f.title0.onMouseDown = [](std::int16_t button, std::int16_t, float, float) {  // OnTitleMouseDown
        if (button != MouseRight) PressTitle(TitlePressed);
    };
    f.title0.onMouseUp = [](std::int16_t button, std::int16_t, float, float) {  // OnTitleMouseUp
        if (button != MouseRight) PressTitle(TitleReleased);
    };
    f.title0.onGotFocus = HandFocusBack;  // OnTitleGotFocus
    f.nextpic[0].onMouseDown = OnPreviewMouseDown;
    f.nextpic[0].onGotFocus = HandFocusBack;  // OnPreviewGotFocus
    f.scroll_bar.onChange = OnScrollBarChange;
    f.scroll_bar.onGotFocus = HandFocusBack;  // OnScrollBarGotFocus

    // The buttons share their procedures with the menu items further down; a change to one of
    // these procedures reaches both.
    f.s_button.onClick = StartOrPause;  // OnStartButton
    f.re_button.onClick = ResetGame;    // OnResetButton
    f.pro_button.onClick = [] { StepCrossSection(SectionStep); };  // OnCrossSectionButton
    f.rot_button.onClick = RotateView;                             // OnRotateViewButton
    f.normal_mode.onClick = OnNormalModeOption;
    f.clear_mode.onClick = OnClearModeOption;

    f.start.onClick = StartOrPause;  // OnStartMenu
    f.reset.onClick = ResetGame;     // OnResetMenu
    f.profile_view.onClick = [] { StepCrossSection(SectionStep); };  // OnCrossSectionMenu
    f.change_view.onClick = RotateView;                              // OnRotateViewMenu
    // Each handler copies its slot number, because the loop variable is gone by the time a menu
    // item is clicked.
    for (std::int16_t i = 0; i < 5; ++i) {
        f.save_file[i]->onClick = [i] { SaveGameToSlot(i); };  // OnSaveSlotMenu
        f.load_file[i]->onClick = [i] { LoadGameFromSlot(i); };  // OnLoadSlotMenu
    }
    // Unlike the option buttons' handlers, these also move the focus to the matching button.
    f.normal_m.onClick = OnNormalModeMenu;
    f.clear_m.onClick = OnClearModeMenu;
    f.snd_MIDI.onClick = OnBgmMenu;
    f.snd_wave.onClick = OnEffectsMenu;
    f.small_size.onClick = OnSmallerMenu;
    f.large_size.onClick = OnLargerMenu;
    f.option.onClick = ShowOptionsWindow;  // OnOptionMenu
    f.mouse_ctrl.onClick = OnMouseControlMenu;
    f.next_visible.onClick = OnNextPreviewMenu;
    f.ranking.onClick = OnRankingMenu;
    f.End.onClick = OnEndMenu;
    f.explain.onClick = OnHelpContentsMenu;
    f.version.onClick = OnVersionMenu;
}
