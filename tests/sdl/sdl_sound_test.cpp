// The real music device and wave player, run through SDL's disk audio driver: it writes what
// would have sounded into a file, in real time, so each test plays only a second or less.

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
#include <string>
#include <thread>
#include <vector>

#include "platform/sdl/sdl_sound.h"

namespace fs = std::filesystem;

namespace {

// VULMEK_SOUND_DIR must be defined when this is compiled; it is not read from the environment.
const fs::path SoundDir = VULMEK_SOUND_DIR;

// A folder of this process's own, so that builds running side by side do not meet.
fs::path ScratchFolder(const std::string& name) {
    return fs::temp_directory_path() /
           ("vulmek-" + name + "-" + std::to_string(static_cast<long>(getpid())));
}

// Gives each test its own folder, output file and device. The driver variables must be set before
// the device is created, because SDL looks at them when it opens the audio output.
class SdlSoundTest : public ::testing::Test {
protected:
    SdlSoundTest() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = ScratchFolder(info->name());
        // A folder left by an earlier process with the same id would otherwise bring its old
        // output file along.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        // The 0 keeps a driver already chosen in the environment, while the file below is replaced
        // for each test.
        setenv("SDL_AUDIODRIVER", "disk", 0);
        setenv("SDL_DISKAUDIOFILE", audioFile().c_str(), 1);
        device_ = CreateSdlSoundDevice();
    }
    ~SdlSoundTest() override {
        // The device goes first, so that the driver has closed its file before the folder is
        // removed.
        device_.reset();
        fs::remove_all(folder_);
    }

    fs::path audioFile() const { return folder_ / "written.raw"; }

    int Send(const std::string& text) { return device_->mciSendString(text, nullptr, 0); }
    // Returns the music's mode, or "(failed)" when the command gives a code other than 0, as it
    // does when no music is open.
    std::string Mode() {
        std::string answer(80, ' ');
        if (device_->mciSendString("status bgm mode", &answer, 80) != 0) return "(failed)";
        return answer;
    }
    // The quotes keep a path with blanks together as one word of the command.
    static std::string OpenText(const fs::path& file) {
        return "open \"" + file.string() + "\" type sequencer alias bgm";
    }

    // Waits until the driver has written `seconds` of output (bounded generously, since the
    // driver writes at the pace of a real sound card).
    void LetSound(double seconds) {
        int frequency = 0, channels = 0;
        Uint16 format = 0;
        // Mix_QuerySpec returns how often the audio output has been opened, so 1 also rules out a
        // second device left open.
        ASSERT_EQ(Mix_QuerySpec(&frequency, &format, &channels), 1) << "no audio output";
        ASSERT_EQ(format, AUDIO_S16SYS);
        // Two bytes per sample, which is why the format is checked first. At 44100 Hz in stereo,
        // half a second is 0.5 * 44100 * 2 * 2 = 88200 bytes.
        const auto wanted = std::uintmax_t(seconds * frequency * channels * 2);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        std::error_code error;
        // While the file does not exist, file_size returns the largest possible number, which is
        // not below `wanted`; the test of `error` keeps the loop waiting then.
        while (fs::file_size(audioFile(), error) < wanted || error) {
            // A failed ASSERT leaves this function only, so the calling test goes on with its next
            // line.
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the driver wrote too little";
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    // Ends the device, so the driver closes its file, and returns the loudest sample written.
    int PeakAfterClosing() {
        // No device is left after this, so a test must not call Send or Mode any more.
        device_.reset();
        std::ifstream in(audioFile(), std::ios::binary);
        std::vector<std::int16_t> samples(fs::file_size(audioFile()) / 2);
        in.read(reinterpret_cast<char*>(samples.data()), std::streamsize(samples.size() * 2));
        int peak = 0;
        // Each sample is widened to int before abs, so that -32768 gives 32768.
        for (std::int16_t s : samples)
            peak = std::max(peak, std::abs(int(s)));
        return peak;
    }

    fs::path folder_;
    std::unique_ptr<SoundDevice> device_;
};

}  // namespace

TEST_F(SdlSoundTest, TheGeneratedMusicOpensPlaysAndSounds) {
    ASSERT_EQ(Send(OpenText(SoundDir / "vulmek.mid")), 0);
    // Opening alone does not start the music.
    EXPECT_EQ(Mode(), "stopped");
    ASSERT_EQ(Send("play bgm"), 0);
    EXPECT_EQ(Mode(), "playing");
    LetSound(1.2);
    EXPECT_EQ(Mode(), "playing");
    // Synthesised silence dithers by one or two; the tune is far louder.
    EXPECT_GT(PeakAfterClosing(), 1000);
}

TEST_F(SdlSoundTest, StopHaltsTheMusicAndPlayGoesOn) {
    ASSERT_EQ(Send(OpenText(SoundDir / "vulmek.mid")), 0);
    Send("play bgm");
    LetSound(0.3);
    EXPECT_EQ(Send("stop bgm"), 0);
    EXPECT_EQ(Mode(), "stopped");
    // Play needs no new open after a stop.
    EXPECT_EQ(Send("play bgm"), 0);
    EXPECT_EQ(Mode(), "playing");
    // Seeking while the music plays also leaves it stopped.
    EXPECT_EQ(Send("seek bgm to start"), 0);
    EXPECT_EQ(Mode(), "stopped");
    EXPECT_EQ(Send("close bgm"), 0);
    // After the close the alias is gone, so even the status query fails.
    EXPECT_EQ(Mode(), "(failed)");
}

TEST_F(SdlSoundTest, AMissingMusicFileFailsTheOpenWithoutAWord) {
    ::testing::internal::CaptureStderr();
    ::testing::internal::CaptureStdout();
    const int code = Send(OpenText(folder_ / "vulmek.mid"));
    // Both streams are captured, so a message printed by a library would show as well.
    const std::string said =
        ::testing::internal::GetCapturedStdout() + ::testing::internal::GetCapturedStderr();
    EXPECT_NE(code, 0);
    EXPECT_EQ(said, "");
    EXPECT_NE(Send("play bgm"), 0);
    EXPECT_EQ(Mode(), "(failed)");
}

TEST_F(SdlSoundTest, AFolderWithBlanksInItsNameStillOpens) {
    // There are blanks at two levels of the path, so cutting it at the first or at the last one
    // would fail.
    const fs::path games = folder_ / "My Games" / "vul mek";
    fs::create_directories(games);
    fs::copy_file(SoundDir / "vulmek.mid", games / "vulmek.mid");
    ASSERT_EQ(Send(OpenText(games / "vulmek.mid")), 0);
    ASSERT_EQ(Send("play bgm"), 0);
    EXPECT_EQ(Mode(), "playing");
}

TEST_F(SdlSoundTest, AnEffectSoundsAtOnce) {
    device_->sndPlaySound((SoundDir / "land_on2.wav").string(), 3);
    // Gives the driver time to write the effect before the device is closed.
    LetSound(0.5);
    EXPECT_GT(PeakAfterClosing(), 1000);
}

TEST_F(SdlSoundTest, AMissingWaveFilePlaysNothingAtAll) {
    device_->sndPlaySound((folder_ / "no_such.wav").string(), 3);
    LetSound(0.5);
    // A peak this low also rules out a substitute sound in place of the missing file.
    EXPECT_LT(PeakAfterClosing(), 100);
}

TEST_F(SdlSoundTest, WithoutASoundfontTheMusicFailsToOpenAndTheEffectsStillSound) {
    // Assigning the new device directly would create it while the old one still held the audio
    // output and its file.
    device_.reset();
    device_ = CreateSdlSoundDevice({(folder_ / "none.sf2").string()});
    EXPECT_NE(Send(OpenText(SoundDir / "vulmek.mid")), 0);
    EXPECT_EQ(Mode(), "(failed)");
    device_->sndPlaySound((SoundDir / "rotation.wav").string(), 3);
    LetSound(0.3);
    EXPECT_GT(PeakAfterClosing(), 1000);
}

TEST(SoundFontSearch, TakesTheFirstCandidateThatIsAFileThroughItsLinks) {
    const fs::path folder = ScratchFolder("soundfonts");
    fs::remove_all(folder);
    fs::create_directories(folder / "sf3");
    std::ofstream(folder / "real.sf2") << "font";
    fs::create_symlink(folder / "real.sf2", folder / "default-GM.sf2");
    // The target of this link does not exist, so it must be passed over like a missing file.
    fs::create_symlink(folder / "gone.sf2", folder / "dangling.sf2");
    const auto path = [&](const char* name) { return (folder / name).string(); };

    // The missing file, the dangling link and the folder sf3 are skipped. The result is the path
    // of the link itself, not of its target.
    EXPECT_EQ(FindSoundFont({path("missing.sf2"), path("dangling.sf2"), path("sf3"),
                             path("default-GM.sf2"), path("real.sf2")}),
              path("default-GM.sf2"));
    EXPECT_EQ(FindSoundFont({path("missing.sf2"), path("dangling.sf2"), path("sf3")}), "");
    EXPECT_EQ(FindSoundFont({}), "");
    fs::remove_all(folder);
}

// Depends on the machine: it passes only where one of the listed soundfonts is installed.
TEST(SoundFontSearch, FindsOneOfDebiansOnThisMachine) {
    EXPECT_NE(FindSoundFont(DebianSoundFonts()), "") << "install timgm6mb-soundfont";
}

TEST_F(SdlSoundTest, WithoutAnAudioDeviceEverythingFailsQuietly) {
    device_.reset();
    // Removes what the first device wrote, so that the check at the end sees only the work of the
    // second.
    fs::remove(audioFile());
    const std::string driver = std::getenv("SDL_AUDIODRIVER");
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    device_ = CreateSdlSoundDevice();
    // Restored once the device exists. The fixture does not overwrite a driver name that is
    // already set, so later tests in this process would otherwise inherit the unusable one.
    setenv("SDL_AUDIODRIVER", driver.c_str(), 1);
    EXPECT_NE(Send(OpenText(SoundDir / "vulmek.mid")), 0);
    EXPECT_NE(Send("play bgm"), 0);
    EXPECT_EQ(Mode(), "(failed)");
    device_->sndPlaySound((SoundDir / "rotation.wav").string(), 3);
    device_.reset();
    EXPECT_FALSE(fs::exists(audioFile()));
}
