#include "platform/sdl/sound_module.h"

#include <dlfcn.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <string_view>
#include <thread>
#include <utility>

namespace {

using SoundEntry = SdlSound* (*)();

// The loader's lock is held through a whole dlopen, and the window's thread may need it
// meanwhile for Qt's plugins (a first menu, dialog or key input just after the window shows):
// one call for the module and its forty-odd libraries would keep the window waiting for some
// 15 ms, about what loading them takes. One library at a time, with a pause
// between (a lock that was just let go is otherwise taken again at once), lets the plugins in.
void LoadLibrariesOneByOne() {
    for (const std::string& name : SoundModuleLibraries()) {
        if (dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD)) continue;  // the program has it
        dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);  // a missing one is the module's to report
        std::this_thread::sleep_for(std::chrono::microseconds(20));
    }
}

std::unique_ptr<SdlSound> LoadSound(const std::string& path) {
    if (path.empty()) return nullptr;
    LoadLibrariesOneByOne();
    // RTLD_NOW binds every symbol here, on the loading thread, rather than at the first call
    // of each on the window's thread or the audio thread.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) return nullptr;
    const auto entry = reinterpret_cast<SoundEntry>(dlsym(module, SoundModuleEntry));
    if (!entry) {
        dlclose(module);
        return nullptr;
    }
    // The module is never closed: the sound's code and the audio threads live in it.
    return std::unique_ptr<SdlSound>(entry());
}

// The mixer's player asks the same of the whole file.
bool LooksLikeMidi(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::array<char, MidiHeaderBytes> head{};
    in.read(head.data(), head.size());
    return StartsLikeMidi(std::string_view(head.data(), std::size_t(in.gcount())));
}

}  // namespace

void MixerSoundDevice::sndPlaySound(const std::string& path, int flags) {
    if (SdlSound* sound = sound_()) sound->playEffect(path);
}

void MixerSoundDevice::settleDeferredOpen() {
    if (player_.hasDeferredLoad() && player_.loadDeferred() != MusicOk)
        state_.send("close bgm", nullptr, 0);
}

MusicPlayer* MixerSoundDevice::Player::music() const {
    SdlSound* sound = sound_();
    return sound ? &sound->music() : nullptr;
}

MusicError MixerSoundDevice::Player::loadDeferred() {
    const std::string path = std::exchange(deferredLoad_, {});
    MusicPlayer* player = music();
    return player ? player->load(path) : MusicNoDevice;
}

MusicError MixerSoundDevice::Player::load(const std::string& path) {
    if (!ready_()) {
        if (!LooksLikeMidi(path)) return MusicCannotOpenFile;
        deferredLoad_ = path;
        return MusicOk;
    }
    MusicPlayer* player = music();
    return player ? player->load(path) : MusicNoDevice;
}

void MixerSoundDevice::Player::startFromBeginning() {
    if (MusicPlayer* player = music()) player->startFromBeginning();
}

void MixerSoundDevice::Player::pause() {
    if (MusicPlayer* player = music()) player->pause();
}

void MixerSoundDevice::Player::resume() {
    if (MusicPlayer* player = music()) player->resume();
}

void MixerSoundDevice::Player::halt() {
    if (MusicPlayer* player = music()) player->halt();
}

bool MixerSoundDevice::Player::sounding() const {
    MusicPlayer* player = music();
    return player && player->sounding();
}

void MixerSoundDevice::Player::unload() {
    if (MusicPlayer* player = music()) player->unload();
}

struct SoundModule::Loading {
    std::string path;
    bool started = false;
    std::future<std::unique_ptr<SdlSound>> pending;
    std::unique_ptr<SdlSound> sound;

    void start() {
        if (started) return;
        started = true;
        pending = std::async(std::launch::async, LoadSound, path);
    }
    SdlSound* get() {
        start();
        if (pending.valid()) sound = pending.get();
        return sound.get();
    }
    bool ready() const {
        return started && (!pending.valid() ||
                           pending.wait_for(std::chrono::seconds(0)) == std::future_status::ready);
    }
};

SoundModule::SoundModule() : SoundModule(besideProgram()) {}

SoundModule::SoundModule(std::string path, Start start) : loading_(std::make_shared<Loading>()) {
    loading_->path = std::move(path);
    if (start == Start::Now) startLoading();
}

void SoundModule::startLoading() const {
    loading_->start();
}

std::unique_ptr<SoundDevice> SoundModule::device() const {
    return std::make_unique<MixerSoundDevice>([loading = loading_] { return loading->get(); },
                                              [loading = loading_] { return loading->ready(); });
}

void SoundModule::awaitSettled() const {
    if (SdlSound* sound = loading_->get()) sound->awaitSong();
}

std::string SoundModule::besideProgram() {
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    return (program.parent_path() / "vulmek_sound.so").string();
}
