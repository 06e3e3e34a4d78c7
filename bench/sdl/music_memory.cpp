// The memory the music takes in the program's way of playing it: the sound module loaded at
// run time, the tune opened and played, restarted whenever it has ended, as the game's
// keep-alive does. Prints the resident and peak resident memory every few seconds. Nothing is
// asserted.
//
//   music_memory [--seconds N]     (default 60; SDL_AUDIODRIVER dummy unless set)

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

#include "platform/sdl/sound_module.h"

namespace {

// "VmRSS" or "VmHWM" of this process, in kB; 0 when unknown.
long StatusKb(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key + ":", 0) == 0) return std::atol(line.c_str() + key.size() + 1);
    return 0;
}

void Print(const char* when, double seconds) {
    std::printf("%-10s %6.1f s  RSS %7.1f MB  peak %7.1f MB\n", when, seconds,
                StatusKb("VmRSS") / 1024.0, StatusKb("VmHWM") / 1024.0);
}

}  // namespace

int main(int argc, char** argv) {
    int seconds = 60;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--seconds") == 0) seconds = std::atoi(argv[++i]);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const auto start = std::chrono::steady_clock::now();
    const auto elapsed = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };

    Print("start", 0);
    SoundModule module;
    auto device = module.device();
    module.awaitSettled();  // nothing is open yet: only the module and its output
    Print("loaded", elapsed());
    const std::string open = "open \"" VULMEK_SOUND_DIR "/vulmek.mid\" type sequencer alias bgm";
    if (device->mciSendString(open, nullptr, 0) != 0) {
        std::fprintf(stderr, "music_memory: the tune did not open\n");
        return 1;
    }
    device->mciSendString("play bgm", nullptr, 0);
    module.awaitSettled();
    Print("made", elapsed());
    double next = 5;
    while (elapsed() < seconds) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        std::string mode(80, ' ');
        if (device->mciSendString("status bgm mode", &mode, 80) == 0 &&
            mode.compare(0, 7, "playing") != 0) {
            device->mciSendString("seek bgm to start", nullptr, 0);
            device->mciSendString("play bgm", nullptr, 0);
        }
        if (elapsed() >= next) {
            Print("playing", elapsed());
            next += 5;
        }
    }
    device->mciSendString("close bgm", nullptr, 0);
    Print("closed", elapsed());
    return 0;
}
