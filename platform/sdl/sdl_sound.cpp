#include "platform/sdl/sdl_sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "platform/sdl/song_slot.h"

namespace {

// The SDL audio subsystem and the mixer's output, for the device's lifetime. Only one device
// should exist at a time: SDL_mixer has one music stream per process.
class MixerOutput {
public:
    // Frames per buffer: an effect starts within about 6 ms at 44.1 kHz, and mixing the music
    // and an effect takes a fraction of that.
    static constexpr int BufferFrames = 256;

    explicit MixerOutput(const std::vector<std::string>& soundFonts) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
        subsystem_ = true;
        // FluidSynth checks the soundfont only when the output opens; a wrong path would play
        // silence without an error, so set one that exists, first.
        soundFont_ = FindSoundFont(soundFonts);
        if (!soundFont_.empty()) Mix_SetSoundFonts(soundFont_.c_str());
        Mix_Init(MIX_INIT_MID);
        open_ = Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, BufferFrames) == 0;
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

// The song, played once per start; the device above it keeps the mode.
class SdlMusicPlayer : public MusicPlayer {
public:
    explicit SdlMusicPlayer(const MixerOutput& output) : output_(output) {}

    // Only reads the file: the song itself is made on a thread of its own meanwhile.
    MusicError load(const std::string& path) override {
        if (!output_.canPlayMidi()) return MusicNoDevice;
        auto midi = ReadMidiFile(path);
        if (!midi) return MusicCannotOpenFile;
        song_ = std::make_unique<SongSlot>(std::move(midi));
        return MusicOk;
    }
    void startFromBeginning() override {
        if (song_) song_->start();
    }
    void pause() override {
        if (song_) song_->pause();
    }
    void resume() override {
        if (song_) song_->resume();
    }
    void halt() override {
        if (song_) song_->halt();
    }
    bool sounding() const override { return song_ && song_->sounding(); }
    void unload() override { song_.reset(); }

    void awaitSong() const {
        if (song_) song_->awaitMade();
    }

private:
    const MixerOutput& output_;
    std::unique_ptr<SongSlot> song_;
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

class MixerSound : public SdlSound {
public:
    explicit MixerSound(const std::vector<std::string>& soundFonts) : output_(soundFonts) {}

    MusicPlayer& music() override { return music_; }
    void playEffect(const std::string& path) override { effects_.play(path); }
    void awaitSong() override { music_.awaitSong(); }

private:
    // Declared in the order they depend on each other; destroyed the other way round.
    MixerOutput output_;
    SdlMusicPlayer music_{output_};
    EffectPlayer effects_{output_};
};

}  // namespace

// The build names them, so that the tune's own soundfont is cut from the one found here.
const std::vector<std::string>& DebianSoundFonts() {
    static const std::vector<std::string> paths = [] {
        std::vector<std::string> list;
        std::string_view rest = VULMEK_DEBIAN_SOUNDFONTS;
        while (!rest.empty()) {
            const std::size_t end = std::min(rest.find(':'), rest.size());
            list.emplace_back(rest.substr(0, end));
            rest.remove_prefix(std::min(end + 1, rest.size()));
        }
        return list;
    }();
    return paths;
}

std::string FindSoundFont(const std::vector<std::string>& candidates) {
    for (const std::string& path : candidates) {
        std::error_code error;
        if (std::filesystem::is_regular_file(path, error)) return path;  // follows the links
    }
    return {};
}

std::unique_ptr<SdlSound> CreateSdlSound(const std::vector<std::string>& soundFonts) {
    return std::make_unique<MixerSound>(soundFonts);
}
