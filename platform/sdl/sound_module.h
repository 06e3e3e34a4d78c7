#pragma once
// The program's music device and wave player. The audio libraries (SDL, SDL_mixer, FluidSynth
// and the forty-odd that they bring) live in the module "vulmek_sound.so" beside the program
// file, which the program does not link: they load on a thread of their own, once the
// window is on the screen, instead of before main.
//
//   int main(int argc, char** argv) {
//       SoundModule sound(SoundModule::besideProgram(), SoundModule::Start::Later);
//       QApplication app(argc, argv);
//       QtPlatform qt(sound.device());
//       ...                  // the window is made and shown
//       sound.startLoading();

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/music_commands.h"
#include "platform/sdl/sdl_sound.h"
#include "platform/sound_device.h"

// The music device and wave player over the mixer's sound. `sound` gives it, and may wait for
// it; null means there is none: then every open fails as without an audio device and no
// effect sounds. `ready` says whether `sound` would answer at once: an open that comes while
// the sound is still on its way answers from the file alone, and the next command makes the
// song, waiting for the sound, so that start-up never waits for the audio libraries.
class MixerSoundDevice : public SoundDevice {
public:
    using Source = std::function<SdlSound*()>;
    using Ready = std::function<bool()>;
    explicit MixerSoundDevice(Source sound, Ready ready = [] { return true; })
        : sound_(std::move(sound)), ready_(std::move(ready)) {}

    int mciSendString(const std::string& command, std::string* answer, int capacity) override {
        settleDeferredOpen();
        return state_.send(command, answer, capacity);
    }
    void sndPlaySound(const std::string& path, int flags) override;

private:
    class Player : public MusicPlayer {
    public:
        Player(const Source& sound, const Ready& ready) : sound_(sound), ready_(ready) {}
        MusicError load(const std::string& path) override;
        bool hasDeferredLoad() const { return !deferredLoad_.empty(); }
        MusicError loadDeferred();
        void startFromBeginning() override;
        void pause() override;
        void resume() override;
        void halt() override;
        bool sounding() const override;
        void unload() override;

    private:
        MusicPlayer* music() const;
        const Source& sound_;
        const Ready& ready_;
        std::string deferredLoad_;  // the file of an open made before the sound came
    };

    // The next command after a deferred open waits for the sound; a song it cannot make
    // leaves the device closed, as an open without a sound device would have.
    void settleDeferredOpen();

    // Declared in the order they depend on each other; destroyed the other way round.
    Source sound_;
    Ready ready_;
    Player player_{sound_, ready_};
    MusicDeviceState state_{player_};
};

// Loads the module on a thread of its own, from the moment it is made or from
// `startLoading`. A module that is missing or fails to load leaves the device silent, as
// without a sound card. All calls come from one thread.
class SoundModule {
public:
    enum class Start { Now, Later };
    // The module beside the program file.
    SoundModule();
    explicit SoundModule(std::string path, Start start = Start::Now);

    // Starts a loading that was left for later; nothing once it has started. Any use of the
    // device but an open starts it too, and waits for it.
    void startLoading() const;

    // The device; its first call after an open waits for the module. It may outlive this
    // object.
    std::unique_ptr<SoundDevice> device() const;
    // Returns once the module is loaded and a song that the sound has been given is made; an
    // open that is still answered from the file alone has none yet. For timing runs.
    void awaitSettled() const;

    // The module's file in the folder of the program file; never the current folder.
    static std::string besideProgram();

private:
    struct Loading;
    std::shared_ptr<Loading> loading_;
};

// The shared libraries the module needs, deepest first, as this machine's build found them;
// the module's own FluidSynth settings need SDL_mixer to come with the module, so it is not
// among them.
const std::vector<std::string>& SoundModuleLibraries();
