#pragma once
// Music and effects through SDL2_mixer (SDL audio only; MIDI through FluidSynth).

#include <memory>
#include <string>
#include <vector>

#include "platform/sound_device.h"

// Never fails: without an audio device every music command fails quietly and no effect
// sounds; without a soundfont only the music stays silent.
std::unique_ptr<SoundDevice> CreateSdlSoundDevice();

// The General MIDI soundfonts of Debian's packages, best first; the first one present is used.
const std::vector<std::string>& DebianSoundFonts();
// The first of the candidates that exists as a file (through links), or "" when none does.
std::string FindSoundFont(const std::vector<std::string>& candidates);
// As above, looking for a soundfont among the given candidates only; without one the music
// device fails every open, while the effects still sound.
std::unique_ptr<SoundDevice> CreateSdlSoundDevice(const std::vector<std::string>& soundFonts);
