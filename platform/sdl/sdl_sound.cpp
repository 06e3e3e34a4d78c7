#include "platform/sdl/sdl_sound.h"

namespace {
// Real playback is still to come: every music command fails and no effect sounds.
class SilentDevice : public SoundDevice {
public:
    int mciSendString(const std::string&, std::string*, int) override { return 1; }
    void sndPlaySound(const std::string&, int) override {}
};
}  // namespace

std::unique_ptr<SoundDevice> CreateSdlSoundDevice() { return std::make_unique<SilentDevice>(); }
