#pragma once
// Music and effects through SDL2_mixer (SDL audio only; MIDI through FluidSynth).

#include <memory>

#include "platform/sound_device.h"

// Never fails: without an audio device or a soundfont every music command fails quietly and
// no effect sounds.
std::unique_ptr<SoundDevice> CreateSdlSoundDevice();
