// The sound module's entry, the one symbol the program looks up in it.
#include <SDL.h>

#include <filesystem>

#include "platform/sdl/sdl_sound.h"

namespace {

// The game keeps its console silent: what SDL has to say about the audio driver is no news
// for the player.
void DropSdlMessage(void*, int, SDL_LogPriority, const char*) {}

// The soundfont made for the tune beside the program file first: a few presets instead of
// hundreds, so the synthesiser takes a fraction of the time and memory. Then Debian's.
std::vector<std::string> SoundFonts() {
    std::vector<std::string> fonts;
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) fonts.push_back((program.parent_path() / "vulmek.sf2").string());
    const auto& debian = DebianSoundFonts();
    fonts.insert(fonts.end(), debian.begin(), debian.end());
    return fonts;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) SdlSound* VulmekCreateSound() {
    // Both before SDL starts. A logout, kill or Ctrl+C is the program's own to handle; SDL
    // would otherwise take the signals for a quit event nobody reads.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_LogSetOutputFunction(DropSdlMessage, nullptr);
    // Handed over as a plain pointer across the loader's C boundary; the loader owns it at once.
    return CreateSdlSound(SoundFonts()).release();
}
