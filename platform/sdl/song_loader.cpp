#include "platform/sdl/song_loader.h"

#include <dlfcn.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace {

// FluidSynth reads the soundfont's samples in an OpenMP team as wide as the machine, and the
// idle team then spins for a while; one thread loads as fast here and costs a tenth of the CPU.
// The team's width is a setting of each thread, and libgomp reads OMP_NUM_THREADS only once,
// when the program is loaded, so it is set here, on the loading thread itself.
void LoadOnThisThreadOnly() {
    using SetThreads = void (*)(int);
    static const auto set =
        reinterpret_cast<SetThreads>(dlsym(RTLD_DEFAULT, "omp_set_num_threads"));
    if (set) set(1);
}

Song Load(const std::shared_ptr<const std::vector<char>>& midi, Song retired) {
    retired.reset();
    if (!midi) return nullptr;
    LoadOnThisThreadOnly();
    SDL_RWops* bytes = SDL_RWFromConstMem(midi->data(), int(midi->size()));
    return Song(Mix_LoadMUS_RW(bytes, 1));  // frees `bytes` whatever happens
}

}  // namespace

std::shared_ptr<const std::vector<char>> ReadMidiFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad() || bytes.size() < 14 || std::memcmp(bytes.data(), "MThd", 4) != 0) return nullptr;
    return std::make_shared<const std::vector<char>>(std::move(bytes));
}

void SongLoader::request(std::shared_ptr<const std::vector<char>> midi, Song retired) {
    take();
    // The soundfont is read on a thread of its own; SDL_mixer keeps the playing song apart
    // from one being made, so the music sounds on meanwhile.
    next_ = std::async(std::launch::async, Load, std::move(midi), std::move(retired));
}

Song SongLoader::take() {
    if (!next_.valid()) return nullptr;
    return next_.get();
}
