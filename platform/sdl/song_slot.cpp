#include "platform/sdl/song_slot.h"

#include <dlfcn.h>

#include <fstream>
#include <iterator>
#include <string_view>

#include "platform/music_commands.h"

namespace {

// FluidSynth reads the soundfont's samples in an OpenMP team as wide as the machine, and the
// idle team then spins for a while: here one thread loads as fast and costs a tenth of the
// CPU. The team's width is a setting of each thread, and libgomp reads OMP_NUM_THREADS only
// when the program is loaded, so it is set here, on the loading thread itself.
void LoadOnThisThreadOnly() {
    using SetThreads = void (*)(int);
    static const auto set =
        reinterpret_cast<SetThreads>(dlsym(RTLD_DEFAULT, "omp_set_num_threads"));
    if (set) set(1);
}

}  // namespace

std::shared_ptr<const std::vector<char>> ReadMidiFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad() || !StartsLikeMidi(std::string_view(bytes.data(), bytes.size()))) return nullptr;
    return std::make_shared<const std::vector<char>>(std::move(bytes));
}

SongSlot::SongSlot(std::shared_ptr<const std::vector<char>> midi) : midi_(std::move(midi)) {
    remake(nullptr);
}

SongSlot::~SongSlot() {
    if (making_.valid()) making_.wait();
    std::lock_guard lock(mutex_);
    Mix_HaltMusic();
    song_.reset();
}

void SongSlot::remake(Song used) {
    // SDL_mixer keeps the song being made apart from the mixing, and FluidSynth shares only
    // its sample cache, which it locks: the music and the effects sound on meanwhile.
    making_ = std::async(std::launch::async, [this, used = std::move(used)]() mutable {
        used.reset();
        LoadOnThisThreadOnly();
        SDL_RWops* bytes = SDL_RWFromConstMem(midi_->data(), int(midi_->size()));
        made(Song(Mix_LoadMUS_RW(bytes, 1)));  // frees `bytes` whatever happens
    });
}

void SongSlot::made(Song fresh) {
    std::lock_guard lock(mutex_);
    broken_ = !fresh;
    song_ = std::move(fresh);
    used_ = false;
    if (startWanted_) play();
}

void SongSlot::play() {
    startWanted_ = false;
    if (!song_) return;
    // A halt leaves the paused flag behind, and a new start would inherit it.
    Mix_ResumeMusic();
    Mix_PlayMusic(song_.get(), 1);
    used_ = true;
}

void SongSlot::start() {
    Song used;
    {
        std::lock_guard lock(mutex_);
        pausedUnstarted_ = false;
        if (broken_) return;
        if (song_ && !used_) {
            play();
            return;
        }
        startWanted_ = true;
        if (!song_) return;  // being made: it starts once it is ready
        Mix_HaltMusic();
        used = std::move(song_);
    }
    remake(std::move(used));
}

void SongSlot::halt() {
    Song used;
    {
        std::lock_guard lock(mutex_);
        startWanted_ = pausedUnstarted_ = false;
        Mix_HaltMusic();
        Mix_ResumeMusic();
        if (!song_ || !used_) return;
        used = std::move(song_);
    }
    // Only this thread starts the making, and a song that was made has no making left to do
    // but to finish returning.
    remake(std::move(used));
}

void SongSlot::pause() {
    std::lock_guard lock(mutex_);
    if (startWanted_) {
        startWanted_ = false;
        pausedUnstarted_ = true;
    } else {
        Mix_PauseMusic();
    }
}

void SongSlot::resume() {
    bool startNow = false;
    {
        std::lock_guard lock(mutex_);
        if (pausedUnstarted_) {
            startNow = true;
        } else {
            Mix_ResumeMusic();
        }
    }
    if (startNow) start();
}

bool SongSlot::sounding() const {
    std::lock_guard lock(mutex_);
    return startWanted_ || (Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0);
}

void SongSlot::awaitMade() const {
    if (making_.valid()) making_.wait();
}
