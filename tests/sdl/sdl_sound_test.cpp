// The real music device and wave player, through SDL's disk audio driver; each test plays only
// a second or less.

#include <atomic>

#include "tests/sdl/disk_audio_fixture.h"

using SdlSoundTest = DiskAudioTest;

// The play comes while the song is still being made after the open; it must sound all the same.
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

TEST_F(SdlSoundTest, AFileThatIsNoMidiFailsTheOpen) {
    std::ofstream(folder_ / "vulmek.mid") << "RIFF....WAVE";
    EXPECT_NE(Send(OpenText(folder_ / "vulmek.mid")), 0);
    EXPECT_EQ(Mode(), "(failed)");
}

// The song is made after the open has answered, so a file that only starts like MIDI opens;
// it then never sounds, and the keep-alive's restarts sound nothing either. (FluidSynth
// writes its complaints about the events to the standard error stream.)
TEST_F(SdlSoundTest, AnUnplayableMidiFileOpensAndStaysSilent) {
    std::ofstream(folder_ / "vulmek.mid", std::ios::binary)
        << std::string("MThd\0\0\0\6\0\1\0\1\1\xE0MTrk\0\0\xFF\xFF junk", 30);
    EXPECT_EQ(Send(OpenText(folder_ / "vulmek.mid")), 0);
    for (int i = 0; i < 3; ++i) {
        Send("seek bgm to start");
        Send("play bgm");
        LetSound(0.2 * (i + 1));
    }
    EXPECT_EQ(Mode(), "stopped");
    EXPECT_LT(PeakAfterClosing(), 100);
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

// The output's buffers are short, so that an effect is heard within a few milliseconds of the
// move that fired it: within the buffer being mixed or the one after, 2 x 256 frames.
TEST_F(SdlSoundTest, AnEffectStartsWithinTwoShortBuffers) {
    static std::atomic<int> frames{0};
    Mix_SetPostMix([](void*, Uint8*, int bytes) { frames = bytes / 4; }, nullptr);
    LetSound(0.1);
    const auto mark = Written();
    device_->sndPlaySound((SoundDir / "rotation.wav").string(), 3);
    LetSound(0.2, mark);
    Mix_SetPostMix(nullptr, nullptr);
    EXPECT_EQ(frames, 256);
    const auto onset = FirstSoundAfter(mark, 0.2);
    ASSERT_TRUE(onset.has_value()) << "the effect did not sound";
    EXPECT_LE(*onset - mark, 2u * 256 * 4) << "bytes of output before the effect";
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
