// How long the music commands hold up the calling thread on the real device, through SDL's
// dummy audio driver; the first notes must have sounded before each seek, as in a game.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/sdl/sdl_sound.h"

namespace {

const std::string MusicFile = std::string(VULMEK_SOUND_DIR) + "/vulmek.mid";

std::unique_ptr<SoundDevice> OpenDevice() {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    auto device = CreateSdlSoundDevice();
    device->mciSendString("open \"" + MusicFile + "\" type sequencer alias bgm", nullptr, 0);
    return device;
}

// Times one command, sent after the song has played for a while.
void TimeAfterPlaying(benchmark::State& state, const std::string& command,
                      const std::string& followedBy) {
    auto device = OpenDevice();
    for (auto _ : state) {
        device->mciSendString("play bgm", nullptr, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(state.range(0)));
        const auto start = std::chrono::steady_clock::now();
        device->mciSendString(command, nullptr, 0);
        if (!followedBy.empty()) device->mciSendString(followedBy, nullptr, 0);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
    }
}

// A game over or a reset, with the next game started a while later.
void BM_SeekToStart(benchmark::State& state) {
    TimeAfterPlaying(state, "seek bgm to start", "");
}
// The keep-alive's restart once the song has played out: a seek and a play at once.
void BM_SeekThenPlay(benchmark::State& state) {
    TimeAfterPlaying(state, "seek bgm to start", "play bgm");
}
void BM_Stop(benchmark::State& state) {
    TimeAfterPlaying(state, "stop bgm", "");
}

}  // namespace

// ms the song plays before the command
BENCHMARK(BM_SeekToStart)
    ->Arg(10)
    ->Arg(150)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK(BM_SeekThenPlay)
    ->Arg(150)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK(BM_Stop)->Arg(150)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

BENCHMARK_MAIN();
