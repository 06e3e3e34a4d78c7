#include <memory>

#include "platform/sdl/sdl_sound.h"
#include "platform/sdl/sound_module.h"

std::unique_ptr<SoundDevice> CreateSdlSoundDevice(const std::vector<std::string>& soundFonts) {
    std::shared_ptr<SdlSound> sound = CreateSdlSound(soundFonts);
    return std::make_unique<MixerSoundDevice>([sound] { return sound.get(); });
}

// No setting is asked of the player: one of Debian's soundfonts comes with the game's packages.
std::unique_ptr<SoundDevice> CreateSdlSoundDevice() {
    return CreateSdlSoundDevice(DebianSoundFonts());
}
