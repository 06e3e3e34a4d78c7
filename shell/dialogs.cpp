#include "shell/dialogs.h"

#include <cmath>

#include "engine/game_session.h"
#include "platform/platform.h"
#include "shell/form1.h"
#include "shell/sound.h"

float ScaledFontSize(int points) {
    return std::floor(float(points * WindowTwipsPerPixelX()) / 15.0f);
}

void SizeAndCentreDialog(Form& dialog, int width, int height) {
    // The same whole twips per pixel that windows measure their outer size in.
    const int tx = WindowTwipsPerPixelX(), ty = WindowTwipsPerPixelY();
    // Whatever the frame adds stays; only the client part changes.
    dialog.setOuterSize(dialog.outerWidth() - dialog.clientWidth() * tx + width * tx,
                        dialog.outerHeight() - dialog.clientHeight() * ty + height * ty);
    const Form& mainWindow = form1();
    const double left =
        mainWindow.outerLeft() + mainWindow.outerWidth() / 2.0 - dialog.outerWidth() / 2.0;
    const double top =
        mainWindow.outerTop() + mainWindow.outerHeight() / 2.0 - dialog.outerHeight() / 2.0;
    dialog.setOuterPosition(int(std::nearbyint(left)), int(std::nearbyint(top)));
}

void ResumeIfPlaying() {
    if (session.gameState != GamePlaying) return;
    form1().Timer1.setEnabled(true);
    ControlSound(SoundBgmPlay);
}
