// Whether the mixer keeps up with its buffers while the music plays and effects fire as in a
// busy game: the real device through SDL's disk audio driver (written to /dev/null unless
// SDL_DISKAUDIOFILE says otherwise), timed from a hook that runs on the audio thread after
// each buffer is mixed.
//
//   mix_budget [seconds]      (default 30)
//
// Prints the buffer size, the CPU time the audio thread spends per buffer and the time
// between buffers beyond the driver's own wait; a buffer whose mixing takes longer than its
// own playing time would be an underrun on a sound card. Nothing is asserted.

#include <SDL.h>
#include <SDL_mixer.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdl/sdl_sound.h"

namespace {

const std::string SoundDir = VULMEK_SOUND_DIR;

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}
double WallMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

struct Cycle {
    double cpuMs, wallMs;
};

// Filled on the audio thread; read once it has stopped.
struct Timing {
    std::mutex mutex;
    std::vector<Cycle> cycles;
    double lastCpu = -1, lastWall = 0;
    int frames = 0;
};
Timing timing;

void AfterMixing(void*, Uint8*, int bytes) {
    const double cpu = ThreadCpuMs(), wall = WallMs();
    std::lock_guard lock(timing.mutex);
    timing.frames = bytes / 4;  // 16-bit stereo
    if (timing.lastCpu >= 0)
        timing.cycles.push_back({cpu - timing.lastCpu, wall - timing.lastWall});
    timing.lastCpu = cpu;
    timing.lastWall = wall;
}

double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[std::min(v.size() - 1, std::size_t(p * double(v.size())))];
}

// A game's sound, sped up: a move or turn every 80 ms with its effect and keep-alive, a
// landing every second, a rewind and restart every 10 s (a game over, the level-clear card).
void PlayLikeAGame(SoundDevice& device, double seconds) {
    const auto send = [&](const std::string& text) { device.mciSendString(text, nullptr, 0); };
    const auto keepAlive = [&] {
        std::string answer(80, ' ');
        if (device.mciSendString("status bgm mode", &answer, 80) == 0 &&
            answer.compare(0, 7, "playing") != 0) {
            send("seek bgm to start");
            send("play bgm");
        }
    };
    send("open \"" + SoundDir + "/vulmek.mid\" type sequencer alias bgm");
    send("play bgm");
    const int steps = int(seconds * 1000 / 80);
    for (int i = 1; i <= steps; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(80));
        const char* effect = i % 12 == 0   ? "land_on1.wav"
                             : i % 25 == 0 ? "land_on2.wav"
                                           : "rotation.wav";
        device.sndPlaySound(SoundDir + "/" + effect, 3);
        keepAlive();
        if (i % 125 == 0) {
            send("seek bgm to start");
            send("play bgm");
        }
    }
    send("close bgm");
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 30;
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 0);
    auto device = CreateSdlSoundDevice();
    Mix_SetPostMix(AfterMixing, nullptr);
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) != 1) {
        std::fprintf(stderr, "mix_budget: no audio output\n");
        return 1;
    }
    PlayLikeAGame(*device, seconds);
    Mix_SetPostMix(nullptr, nullptr);
    device.reset();

    std::vector<double> cpu, beyondWait;
    const double period = 1000.0 * timing.frames / frequency;
    const double driverWait =
        double(timing.frames * 1000 / frequency);  // the disk driver's SDL_Delay
    int late = 0;
    for (const Cycle& c : timing.cycles) {
        cpu.push_back(c.cpuMs);
        beyondWait.push_back(c.wallMs - driverWait);
        if (c.wallMs - driverWait > period) ++late;
    }
    std::printf("buffer: %d frames at %d Hz = %.2f ms; %zu buffers mixed in %.0f s\n",
                timing.frames, frequency, period, timing.cycles.size(), seconds);
    std::printf("audio thread CPU per buffer (ms): median %.3f  p99 %.3f  max %.3f\n",
                Percentile(cpu, 0.5), Percentile(cpu, 0.99), Percentile(cpu, 1.0));
    std::printf("time per buffer beyond the driver's wait (ms): median %.3f  p99 %.3f  max %.3f\n",
                Percentile(beyondWait, 0.5), Percentile(beyondWait, 0.99),
                Percentile(beyondWait, 1.0));
    std::printf("buffers that took longer than their playing time: %d\n", late);
    return 0;
}
