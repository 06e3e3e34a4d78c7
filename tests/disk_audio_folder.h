#pragma once
// The ground of the tests of the real music device and wave player: SDL's disk audio driver
// writes what would have sounded into a file of the test's own folder, at about the pace of a
// sound card. The fixture built on this one makes the device under test; nothing here needs
// the audio libraries themselves.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "platform/sound_device.h"

namespace fs = std::filesystem;

// A folder of this process's own, so that builds running side by side do not meet.
inline fs::path ScratchFolder(const std::string& name) {
    return fs::temp_directory_path() /
           ("vulmek-" + name + "-" + std::to_string(static_cast<long>(getpid())));
}

class DiskAudioFolderTest : public ::testing::Test {
protected:
    DiskAudioFolderTest() {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '-');  // parameterised tests
        folder_ = ScratchFolder(name);
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", audioFile().c_str(), 1);
    }
    ~DiskAudioFolderTest() override {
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

    // How much the driver has written so far, in bytes.
    std::uintmax_t Written() const {
        std::error_code error;
        const auto size = fs::file_size(audioFile(), error);
        return error ? 0 : size;
    }
    // Waits until the driver has written `bytes` in all (bounded generously, since the driver
    // writes at the pace of a real sound card).
    void AwaitWritten(std::uintmax_t bytes) const {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (Written() < bytes) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the driver wrote too little";
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    fs::path folder_;
    std::unique_ptr<SoundDevice> device_;
};
