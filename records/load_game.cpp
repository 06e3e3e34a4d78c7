// Loading a saved game: the question, the refusals, and the start of the saved game.
#include <algorithm>
#include <initializer_list>
#include <optional>

#include "display/layout.h"
#include "display/next_preview.h"
#include "display/value_displays.h"
#include "display/well_renderer.h"
#include "engine/blocks.h"
#include "engine/fall.h"
#include "platform/platform.h"
#include "shell/dialogs.h"
#include "records/record_messages.h"
#include "records/records.h"
#include "records/save_slots.h"
#include "shell/form1.h"
#include "shell/sound.h"

namespace {

constexpr std::int16_t MaxGrayBlocks = 64;  // the last level's

bool InSpawnArea(int y, int z) {
    return y >= 1 && y <= 2 && z >= 16 && z <= 17;
}

// Gray cells of the well that stay after the load (the spawn area is emptied).
std::int16_t GrayCellsKept() {
    std::int16_t n = 0;
    for (int y = 0; y < WellRows; ++y)
        for (int z = 0; z < WellLayers; ++z)
            for (int x = 0; x < WellColumns; ++x)
                if (!InSpawnArea(y, z) && session.wellCells[y][z][x] == CellGray) ++n;
    return n;
}

// The game's own saves always hold as many gray cells as the counter says. A counter that
// disagrees with the well would end a clear-mode level with gray blocks left, or never, so
// the cells decide; in the normal mode the counter is unused and kept as saved. The counter
// stays within its range, or the next save of this game could not be loaded again.
void MatchGrayCounterToWell() {
    if (session.gameMode != ModeClear) return;
    session.grayLeft = std::min<std::int16_t>(GrayCellsKept(), MaxGrayBlocks);
}

void CopyRecordToSession(const SlotRecord& record) {
    CopySlotRecordToSession(record);
    for (auto& row : session.wellMarks)
        for (auto& layer : row)
            layer.fill(MarkNone);
    MatchGrayCounterToWell();
}

// The music starts again from its beginning whenever the loaded game has music on.
void ApplyLoadedSound() {
    Form1& f = form1();
    const bool musicOn = (session.soundOff & BgmOff) == 0;
    f.snd_MIDI.setChecked(musicOn);
    f.snd_wave.setChecked((session.soundOff & EffectsOff) == 0);
    ControlSound(SoundBgmRewind);
    if (musicOn) ControlSound(SoundBgmPlay);
}

void ApplyLoadedWindowSize() {
    Form1& f = form1();
    // screenSize already holds the value, so the scroll bar's change handler does nothing.
    f.scroll_bar.setValue(session.screenSize);
    f.small_size.setEnabled(session.screenSize != 0);
    f.large_size.setEnabled(session.screenSize != 7);
    LayoutMainWindow();
}

void SetGameControls() {
    Form1& f = form1();
    for (Label* banner : {&f.g_o0, &f.g_o1, &f.lblPause})
        banner->setVisible(false);
    for (Control* c :
         std::initializer_list<Control*>{&f.s_button, &f.start, &f.pro_button, &f.rot_button,
                                         &f.change_view, &f.profile_view}) {
        c->setEnabled(true);
    }
    f.title0.setEnabled(false);
    f.option.setEnabled(false);
    for (Control* c : std::initializer_list<Control*>{&f.mode_frame, &f.normal_mode, &f.clear_mode,
                                                      &f.save, &f.g_m}) {
        c->setEnabled(true);
    }
    f.mouse_ctrl.setChecked(session.mouseOff == 0);
    f.next_visible.setChecked(session.nextHidden == 0);
}

// The preview shows the saved next block; then the spawn area is emptied for the falling one.
void ShowNextAndClearSpawnArea() {
    PlaceBlock(session.nextBlockType);
    DrawNextPreview(PreviewRender);
    for (int y = 1; y <= 2; ++y)
        for (int z = 16; z <= 17; ++z)
            for (int x = 0; x < WellColumns; ++x) {
                session.wellCells[y][z][x] = CellEmpty;
                session.wellMarks[y][z][x] = MarkNone;
            }
}

void ShowLoadedWell() {
    DrawWell(DrawRebuildCache);
    PlaceBlock(session.currentBlockType);
    DrawWell(DrawWithFalling);
    ShowLines();
    ShowScore();
}

// The option button is selected through the focus, as the mode menus do; its click sets
// the same mode and checks once more.
void ApplyLoadedMode() {
    Form1& f = form1();
    const bool clear = session.gameMode == ModeClear;
    f.clear_m.setChecked(clear);
    f.normal_m.setChecked(!clear);
    if (clear) {
        f.clear_mode.setFocus();
        f.l_level.setEnabled(true);
        ShowLevel();
    } else {
        f.normal_mode.setFocus();
        f.level_label.setCaption("");
        f.l_level.setEnabled(false);
    }
    for (Control* c :
         std::initializer_list<Control*>{&f.mode_frame, &f.normal_mode, &f.clear_mode, &f.g_m}) {
        c->setEnabled(false);
    }
}

void StartSavedGame(const SlotRecord& record) {
    Form1& f = form1();
    CopyRecordToSession(record);
    ApplyLoadedSound();
    ApplyLoadedWindowSize();
    session.score = 32768 * std::int32_t(session.savedScoreHigh) + session.savedScoreLow;
    session.gameState = GamePlaying;
    session.spaceState = SpaceUp;
    session.lastRotateKey = 0;
    session.sectionLayer = 0;
    session.gameOver = 0;
    f.Timer1.setInterval(FallInterval(session.speedLines));
    SetGameControls();
    ShowNextAndClearSpawnArea();
    ShowLoadedWell();
    f.s_button.setCaption("一時停止");
    f.start.setCaption("一時停止");
    ApplyLoadedMode();
    f.Timer1.setEnabled(true);
    f.main.setFocus();
}

// The slot's record when it holds a game; otherwise the refusal is shown and there is none.
std::optional<SlotRecord> ReadAcceptedSlot(std::int16_t slotNumber) {
    SlotRecord record;
    try {
        record = ReadSlotFile(slotNumber);
    } catch (const RecordsFailure&) {
        platform().MsgBox(LoadNoDataMessage, MsgOkExclamation, AppName);
        return std::nullopt;
    }
    switch (CheckSlotRecord(record)) {
        case SlotInvalid:
            platform().MsgBox(LoadInvalidMessage, MsgOkExclamation, AppName);
            return std::nullopt;
        case SlotNoData:
            platform().MsgBox(LoadNoDataMessage, MsgOkExclamation, AppName);
            return std::nullopt;
        default:
            return record;
    }
}

}  // namespace

void LoadGameFromSlot(std::int16_t slotIndex) {
    const auto n = std::int16_t(slotIndex + 1);
    form1().Timer1.setEnabled(false);
    ControlSound(SoundBgmStop);
    if (platform().MsgBox(LoadQuestion(n), MsgOkCancelQuestion, AppName) == MsgResultOk) {
        const std::optional<SlotRecord> record = ReadAcceptedSlot(n);
        if (record) {
            StartSavedGame(*record);
            return;
        }
    }
    ResumeIfPlaying();
    session.spaceState = SpaceUp;
}
