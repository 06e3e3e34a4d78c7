#pragma once
// All sound of the game: the background music through the music device (alias "bgm") and
// the three wave effects, switched off separately by the bits of soundOff.

#include <cstdint>
#include <string>

enum SoundCommand : std::int16_t {
    SoundBgmPlay = 0,         // start or continue the music; keep-alive on
    SoundBgmStop = 1,         // halt where it is; keep-alive off
    SoundBgmRewind = 2,       // halt and go back to the beginning; keep-alive off
    SoundBgmKeepAlive = 3,    // restart from the beginning when it has ended
    SoundRotate = 4,          // "rotation.wav"
    SoundLand = 5,            // "land_on1.wav"
    SoundLandAfterClear = 6,  // "land_on2.wav"
};

enum SoundOffBit : std::int16_t { EffectsOff = 1, BgmOff = 2 };

// Never reports a failure; a value outside 0..6 does nothing.
void ControlSound(std::int16_t cmd);

// The device's open command for the music in the program's folder, sent once at start-up,
// and its close, sent once at shutdown.
std::string MusicOpenCommand();
void OpenMusicDevice();
void CloseMusicDevice();

// Tick of Timer3, and the clicks of the menu items snd_MIDI and snd_wave.
void OnBgmTimer();
void OnBgmMenu();
void OnEffectsMenu();
