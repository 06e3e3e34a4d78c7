/*
 * Restarts the timer and music that LoadGameFromSlot stops before its question.
 */
#include "records/game_resume.h"

#include "engine/game_session.h"
#include "shell/form1.h"
#include "shell/sound.h"

void ResumeIfPlaying() {
    if (session.gameState != GamePlaying) return;
    form1().Timer1.setEnabled(true);
    ControlSound(SoundBgmPlay);
}
