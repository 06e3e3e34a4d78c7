#include "platform/sdl/sdl_sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <filesystem>
#include <map>
#include <string>

#include "platform/music_commands.h"
#include "platform/sdl/song_loader.h"

namespace {

// The SDL audio subsystem and the mixer's output, for the device's lifetime. Only one device
// should exist at a time: SDL_mixer has one music stream per process.
class MixerOutput {
public:
    explicit MixerOutput(const std::vector<std::string>& soundFonts) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
        subsystem_ = true;
        // FluidSynth checks the soundfont only when the output opens; a wrong path would play
        // silence without an error, so set one that exists, first.
        soundFont_ = FindSoundFont(soundFonts);
        if (!soundFont_.empty()) Mix_SetSoundFonts(soundFont_.c_str());
        Mix_Init(MIX_INIT_MID);
        open_ = Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
    }
    ~MixerOutput() {
        if (open_) Mix_CloseAudio();
        Mix_Quit();
        if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    MixerOutput(const MixerOutput&) = delete;
    MixerOutput& operator=(const MixerOutput&) = delete;

    bool open() const { return open_; }
    bool canPlayMidi() const { return open_ && !soundFont_.empty(); }

private:
    bool subsystem_ = false;
    bool open_ = false;
    std::string soundFont_;
};

struct ChunkFree {
    void operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
};

// The song, played once per start; the device above it keeps the mode. A song that has
// sounded goes on from where it halted whatever it is told, so a second copy is kept ready
// for the next start from the beginning, and the used one is swapped for it at the halt.
class SdlMusicPlayer : public MusicPlayer {
public:
    explicit SdlMusicPlayer(const MixerOutput& output) : output_(output) {}
    ~SdlMusicPlayer() override { unload(); }

    // Only reads the file: the song itself is made on the loader's thread, and the first
    // start waits for it if it comes that soon.
    MusicError load(const std::string& path) override {
        if (!output_.canPlayMidi()) return MusicNoDevice;
        midi_ = ReadMidiFile(path);
        if (!midi_) return MusicCannotOpenFile;
        loader_.request(midi_);
        return MusicOk;
    }
    void startFromBeginning() override {
        if (!song_) song_ = loader_.take();
        if (!song_) return;
        // A halt leaves the paused flag behind, and a new start would inherit it.
        Mix_ResumeMusic();
        Mix_PlayMusic(song_.get(), 1);
        started_ = true;
        // The copy for the next rewind, made while this one plays.
        if (!loader_.pending()) loader_.request(midi_);
    }
    void pause() override { Mix_PauseMusic(); }
    void resume() override { Mix_ResumeMusic(); }
    void halt() override {
        stopSound();
        if (!started_) return;
        // The used copy is freed on the loader's thread, where the next spare is made.
        Song used = std::move(song_);
        song_ = loader_.take();
        started_ = false;
        loader_.request(midi_, std::move(used));
    }
    bool sounding() const override { return Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0; }
    void unload() override {
        stopSound();
        loader_.take();
        song_.reset();
        started_ = false;
        midi_.reset();
    }

private:
    static void stopSound() {
        Mix_HaltMusic();
        Mix_ResumeMusic();
    }

    const MixerOutput& output_;
    std::shared_ptr<const std::vector<char>> midi_;
    Song song_;             // the one to start, or the one under way
    bool started_ = false;  // whether song_ has sounded since it was loaded
    SongLoader loader_;     // destroyed first: waits for a song still being made
};

// One effect at a time on one channel, so a new effect cuts off the one still sounding.
class EffectPlayer {
public:
    explicit EffectPlayer(const MixerOutput& output) : output_(output) {}
    ~EffectPlayer() {
        if (output_.open()) Mix_HaltChannel(Channel);
    }

    // Always asynchronous; a missing or unreadable file plays nothing at all.
    void play(const std::string& path) {
        if (!output_.open()) return;
        Mix_Chunk* chunk = find(path);
        if (chunk) Mix_PlayChannel(Channel, chunk, 0);
    }

private:
    static constexpr int Channel = 0;

    // Loaded once and kept: the same few files sound at every move.
    Mix_Chunk* find(const std::string& path) {
        auto it = chunks_.find(path);
        if (it != chunks_.end()) return it->second.get();
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        if (chunk) chunks_.emplace(path, chunk);
        return chunk;
    }

    const MixerOutput& output_;
    std::map<std::string, std::unique_ptr<Mix_Chunk, ChunkFree>> chunks_;
};

class SdlSoundDevice : public SoundDevice {
public:
    explicit SdlSoundDevice(const std::vector<std::string>& soundFonts) : output_(soundFonts) {}

    int mciSendString(const std::string& command, std::string* answer, int capacity) override {
        return state_.send(command, answer, capacity);
    }
    void sndPlaySound(const std::string& path, int flags) override { effects_.play(path); }

private:
    // Declared in the order they depend on each other; destroyed the other way round.
    MixerOutput output_;
    SdlMusicPlayer music_{output_};
    MusicDeviceState state_{music_};
    EffectPlayer effects_{output_};
};

}  // namespace

const std::vector<std::string>& DebianSoundFonts() {
    static const std::vector<std::string> paths{
        "/usr/share/sounds/sf3/default-GM.sf3", "/usr/share/sounds/sf2/default-GM.sf2",
        "/usr/share/sounds/sf2/FluidR3_GM.sf2", "/usr/share/sounds/sf3/MuseScore_General.sf3",
        "/usr/share/sounds/sf2/TimGM6mb.sf2",
    };
    return paths;
}

std::string FindSoundFont(const std::vector<std::string>& candidates) {
    for (const std::string& path : candidates) {
        std::error_code error;
        if (std::filesystem::is_regular_file(path, error)) return path;  // follows the links
    }
    return {};
}

std::unique_ptr<SoundDevice> CreateSdlSoundDevice(const std::vector<std::string>& soundFonts) {
    return std::make_unique<SdlSoundDevice>(soundFonts);
}

// No setting is asked of the player: one of Debian's soundfonts comes with the game's packages.
std::unique_ptr<SoundDevice> CreateSdlSoundDevice() {
    return CreateSdlSoundDevice(DebianSoundFonts());
}
