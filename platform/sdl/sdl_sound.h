#pragma once
// Music and effects through SDL2_mixer (SDL audio only; MIDI through FluidSynth).
//
// The program does not link this: it is built into the module "vulmek_sound.so", which the
// program loads at run time (platform/sdl/sound_module.h). Tests and benchmarks link it.

#include <memory>
#include <string>
#include <vector>

#include "platform/music_commands.h"
#include "platform/sound_device.h"

// The mixer's side of the sound device: the one song and the wave effects. All calls come
// from one thread, which need not be the one that made it.
class SdlSound {
public:
    virtual ~SdlSound() = default;
    virtual MusicPlayer& music() = 0;
    // Always asynchronous; a new effect cuts off the one still sounding, and a missing or
    // unreadable file plays nothing at all.
    virtual void playEffect(const std::string& path) = 0;
    // Returns once the song last loaded has been made, or could not be.
    virtual void awaitSong() = 0;
};

// Never fails: without an audio device every music command fails quietly and no effect
// sounds; without a soundfont among the candidates only the music stays silent.
std::unique_ptr<SdlSound> CreateSdlSound(const std::vector<std::string>& soundFonts);

// The General MIDI soundfonts of Debian's packages, best first; the first one present is used.
const std::vector<std::string>& DebianSoundFonts();
// The first of the candidates that exists as a file (through links), or "" when none does.
std::string FindSoundFont(const std::vector<std::string>& candidates);

// The whole device over a sound made at once, for tests and benchmarks: with one of Debian's
// soundfonts (the module prefers the tune's own, cut down from it), or looking among the given
// candidates only.
std::unique_ptr<SoundDevice> CreateSdlSoundDevice();
std::unique_ptr<SoundDevice> CreateSdlSoundDevice(const std::vector<std::string>& soundFonts);

// The module's one entry: sets up SDL for the program (its own signal handling and log off),
// then makes the sound with the tune's own soundfont beside the program file, or one of
// Debian's. The caller owns the result.
extern "C" SdlSound* VulmekCreateSound();
inline constexpr char SoundModuleEntry[] = "VulmekCreateSound";
