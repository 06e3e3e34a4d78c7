#include "shell/sound.h"

#include "engine/game_session.h"
#include "platform/platform.h"
#include "shell/form1.h"

namespace {

// The values each check names; for soundOff in 0..3 they are the same as testing its bits.
bool MusicOff() { return session.soundOff == 2 || session.soundOff == 3; }
bool EffectsSilenced() { return session.soundOff == 1 || session.soundOff == 3; }

void Send(const std::string& command) { platform().mciSendString(command, nullptr, 0); }

void PlayEffect(const char* file) {
    platform().sndPlaySound(session.appPath + file, SND_ASYNC | SND_NODEFAULT);
}

// Restarts the music from its beginning once it has played to its end.
void KeepAlive() {
    std::string answer(80, ' ');
    if (platform().mciSendString("status bgm mode", &answer, 80) != 0) return;
    if (answer.compare(0, 7, "playing") == 0) return;
    Send("seek bgm to start");
    Send("play bgm");
}

}  // namespace

void ControlSound(std::int16_t cmd) {
    Timer& keepAlive = form1().Timer3;
    switch (cmd) {
        case SoundBgmPlay:
            if (MusicOff()) return;
            Send("play bgm");
            keepAlive.setEnabled(true);
            break;
        case SoundBgmStop:
            if (MusicOff()) return;
            Send("stop bgm");
            keepAlive.setEnabled(false);
            break;
        case SoundBgmRewind:
            // The one music command that acts while the music is off.
            Send("seek bgm to start");
            keepAlive.setEnabled(false);
            break;
        case SoundBgmKeepAlive:
            if (!MusicOff()) KeepAlive();
            break;
        case SoundRotate:
            if (!EffectsSilenced()) PlayEffect("rotation.wav");
            break;
        case SoundLand:
            if (!EffectsSilenced()) PlayEffect("land_on1.wav");
            break;
        case SoundLandAfterClear:
            if (!EffectsSilenced()) PlayEffect("land_on2.wav");
            break;
        default:
            break;
    }
}

std::string MusicOpenCommand() {
    // The quotes keep a folder name with blanks in one piece.
    return "open \"" + session.appPath + "vulmek.mid\" type sequencer alias bgm";
}

void OpenMusicDevice() { Send(MusicOpenCommand()); }

void CloseMusicDevice() { Send("close bgm"); }

void OnBgmTimer() { ControlSound(SoundBgmKeepAlive); }

void OnBgmMenu() {
    Form1& f = form1();
    if (session.soundOff < 2) {  // music on
        ControlSound(SoundBgmRewind);
        session.soundOff += 2;
        f.snd_MIDI.setChecked(false);
    } else {
        session.soundOff -= 2;
        if (session.gameState == GamePlaying) ControlSound(SoundBgmPlay);
        f.snd_MIDI.setChecked(true);
    }
}

void OnEffectsMenu() {
    Form1& f = form1();
    if (session.soundOff == 0 || session.soundOff == 2) {  // effects on
        session.soundOff += 1;
        f.snd_wave.setChecked(false);
    } else {
        session.soundOff -= 1;
        f.snd_wave.setChecked(true);
    }
}
