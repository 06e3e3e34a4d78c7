#pragma once
// The real music device and wave player, run through SDL's disk audio driver: it writes what
// would have sounded into a file, at about the pace of a sound card.

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdl/sdl_sound.h"
#include "tests/raw_audio.h"

namespace fs = std::filesystem;

inline const fs::path SoundDir = VULMEK_SOUND_DIR;

// A folder of this process's own, so that builds running side by side do not meet.
inline fs::path ScratchFolder(const std::string& name) {
    return fs::temp_directory_path() /
           ("vulmek-" + name + "-" + std::to_string(static_cast<long>(getpid())));
}

class DiskAudioTest : public ::testing::Test {
protected:
    DiskAudioTest() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = ScratchFolder(info->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        setenv("SDL_AUDIODRIVER", "disk", 0);
        setenv("SDL_DISKAUDIOFILE", audioFile().c_str(), 1);
        device_ = CreateSdlSoundDevice();
    }
    ~DiskAudioTest() override {
        device_.reset();
        fs::remove_all(folder_);
    }

    fs::path audioFile() const { return folder_ / "written.raw"; }

    int Send(const std::string& text) { return device_->mciSendString(text, nullptr, 0); }
    std::string Mode() {
        std::string answer(80, ' ');
        if (device_->mciSendString("status bgm mode", &answer, 80) != 0) return "(failed)";
        return answer;
    }
    static std::string OpenText(const fs::path& file) {
        return "open \"" + file.string() + "\" type sequencer alias bgm";
    }

    // Bytes of output per second, as the mixer was opened.
    static std::uintmax_t BytesPerSecond() {
        int frequency = 0, channels = 0;
        Uint16 format = 0;
        if (Mix_QuerySpec(&frequency, &format, &channels) != 1) return 0;
        return std::uintmax_t(frequency) * channels * SDL_AUDIO_BITSIZE(format) / 8;
    }
    // How much the driver has written so far, in bytes.
    std::uintmax_t Written() const {
        std::error_code error;
        const auto size = fs::file_size(audioFile(), error);
        return error ? 0 : size;
    }

    // Waits until the driver has written `seconds` of output past `mark` (bounded generously,
    // since the driver writes at the pace of a real sound card).
    void LetSound(double seconds, std::uintmax_t mark = 0) {
        int frequency = 0, channels = 0;
        Uint16 format = 0;
        ASSERT_EQ(Mix_QuerySpec(&frequency, &format, &channels), 1) << "no audio output";
        ASSERT_EQ(format, AUDIO_S16SYS);
        const auto wanted = mark + std::uintmax_t(seconds * double(BytesPerSecond()));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (Written() < wanted) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the driver wrote too little";
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    // The loudest sample from `from` to `to` seconds after the byte offset `mark`.
    int PeakBetween(std::uintmax_t mark, double from, double to) const {
        const auto perSecond = double(BytesPerSecond());
        const auto begin = (mark + std::uintmax_t(from * perSecond)) & ~std::uintmax_t(3);
        const auto end = (mark + std::uintmax_t(to * perSecond)) & ~std::uintmax_t(3);
        std::ifstream in(audioFile(), std::ios::binary);
        in.seekg(std::streamoff(begin));
        std::vector<std::int16_t> samples((end - begin) / 2);
        in.read(reinterpret_cast<char*>(samples.data()), std::streamsize(samples.size() * 2));
        int peak = 0;
        for (std::int16_t s : samples)
            peak = std::max(peak, std::abs(int(s)));
        return peak;
    }

    // Where the first sample louder than synthesised silence lies, within `seconds` after the
    // byte offset `mark`; nothing when all is silent.
    std::optional<std::uintmax_t> FirstSoundAfter(std::uintmax_t mark, double seconds) const {
        constexpr int SilenceLevel = 20;  // silence dithers by one or two
        const auto begin = mark & ~std::uintmax_t(3);
        const auto end =
            (mark + std::uintmax_t(seconds * double(BytesPerSecond()))) & ~std::uintmax_t(3);
        std::ifstream in(audioFile(), std::ios::binary);
        in.seekg(std::streamoff(begin));
        std::vector<std::int16_t> samples((end - begin) / 2);
        in.read(reinterpret_cast<char*>(samples.data()), std::streamsize(samples.size() * 2));
        for (std::size_t i = 0; i < samples.size(); ++i)
            if (std::abs(int(samples[i])) > SilenceLevel) return begin + (i & ~std::size_t(1)) * 2;
        return std::nullopt;
    }

    // Ends the device, so the driver closes its file, and returns the loudest sample written.
    int PeakAfterClosing() {
        device_.reset();
        return PeakOfRawAudio(audioFile());
    }

    fs::path folder_;
    std::unique_ptr<SoundDevice> device_;
};
