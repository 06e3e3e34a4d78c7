// Where the real music device goes on after a stop, a rewind and the song's end. The test song
// is a row of piano notes, each louder than the one before, so how loud the output is tells
// how far into the song it is.

#include <cstdint>
#include <fstream>
#include <vector>

#include "tests/sdl/disk_audio_fixture.h"

namespace {

constexpr int Notes = 8;  // an eighth each, 0.25 s at the default 120 beats a minute
constexpr std::uint8_t Velocities[Notes] = {8, 12, 18, 27, 40, 60, 90, 127};

void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i)
        out.push_back(std::uint8_t(value >> (8 * i)));
}

// A format-0 Standard MIDI File: one piano, the same key, each velocity half as much again as
// the one before, from 8 to 127; each note sounds for two thirds of its eighth.
void WriteRisingSong(const fs::path& path) {
    std::vector<std::uint8_t> track{0x00, 0xC0, 0,        // piano
                                    0x00, 0xB0, 7, 127};  // full channel volume
    for (int i = 0; i < Notes; ++i) {
        const std::uint8_t rest = i == 0 ? 0 : 80;  // ticks, at 480 a quarter
        track.insert(track.end(), {rest, 0x90, 72, Velocities[i]});
        track.insert(track.end(), {0x81, 0x20, 0x80, 72, 0});  // 160 ticks later
    }
    track.insert(track.end(), {80, 0xFF, 0x2F, 0x00});
    std::vector<std::uint8_t> file{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0};
    file.insert(file.end(), {'M', 'T', 'r', 'k'});
    PutBigEndian(file, std::uint32_t(track.size()), 4);
    file.insert(file.end(), track.begin(), track.end());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
}

class MusicPositionTest : public DiskAudioTest {
protected:
    MusicPositionTest() {
        WriteRisingSong(folder_ / "rising.mid");
        EXPECT_EQ(Send(OpenText(folder_ / "rising.mid")), 0);
    }

    // Sends "play bgm" after a tenth of a second of output with no music, so that all that
    // sounds from the returned mark on is the song, and returns the mark.
    std::uintmax_t PlayAfterSilence() {
        LetSound(0.1, Written());
        const auto mark = Written();
        EXPECT_EQ(Send("play bgm"), 0);
        return mark;
    }
    // How loud the song's first 0.4 s are, counted from its first sample above silence after
    // `mark` (the song may start a little late while a fresh copy of it is being made): the
    // first two notes when it starts from its beginning. 0 when nothing sounds within 2 s.
    int OpeningPeak(std::uintmax_t mark) {
        for (double heard = 0.1; heard <= 2.0; heard += 0.1) {
            LetSound(heard, mark);
            if (const auto onset = FirstSoundAfter(mark, heard)) {
                LetSound(0.4, *onset);
                return PeakBetween(*onset, 0, 0.4);
            }
        }
        return 0;
    }
    // How loud the output is from 0.05 to 0.55 s after `mark`.
    int PeakJustAfter(std::uintmax_t mark) {
        LetSound(0.55, mark);
        return PeakBetween(mark, 0.05, 0.55);
    }
    // Lets the song play on until `seconds` after `mark`.
    void PlayUntil(std::uintmax_t mark, double seconds) { LetSound(seconds, mark); }
};

}  // namespace

TEST_F(MusicPositionTest, StopThenPlayGoesOnWithTheLouderNotes) {
    const auto start = PlayAfterSilence();
    const int beginning = OpeningPeak(start);
    PlayUntil(start, 1.2);
    Send("stop bgm");
    const int goingOn = PeakJustAfter(PlayAfterSilence());
    EXPECT_GT(beginning, 50) << "the song's beginning should sound";
    EXPECT_GT(goingOn, 5 * beginning) << "the song should go on with its louder second half";
}

TEST_F(MusicPositionTest, SeekToStartThenPlayStartsAgainWithTheQuietFirstNotes) {
    const auto start = PlayAfterSilence();
    const int beginning = OpeningPeak(start);
    PlayUntil(start, 1.5);
    Send("seek bgm to start");
    EXPECT_EQ(Mode(), "stopped");
    const int again = OpeningPeak(PlayAfterSilence());
    EXPECT_GT(beginning, 50);
    EXPECT_LT(again, 2 * beginning) << "the song should start again, not go on";
    EXPECT_GT(2 * again, beginning) << "the song should sound again from its first notes";
}

TEST_F(MusicPositionTest, AfterTheSongHasEndedSeekToStartThenPlayStartsItAgain) {
    const int beginning = OpeningPeak(PlayAfterSilence());
    // FluidSynth lets the last notes ring out for a few seconds before the song counts as over.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (Mode() == "playing" && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_EQ(Mode(), "stopped");
    EXPECT_EQ(Send("play bgm"), 0);
    EXPECT_EQ(Mode(), "stopped") << "an ended song stays at its end until it is sought back";
    Send("seek bgm to start");
    const auto restarted = PlayAfterSilence();
    EXPECT_EQ(Mode(), "playing");
    const int again = OpeningPeak(restarted);
    EXPECT_LT(again, 2 * beginning);
    EXPECT_GT(2 * again, beginning) << "the song should sound again from its first notes";
}

TEST_F(MusicPositionTest, EveryRewindStartsTheSongAgain) {
    const int beginning = OpeningPeak(PlayAfterSilence());
    // Some rewinds come sooner than a fresh copy of the song can be made.
    for (double playFor : {0.0, 0.05, 0.6}) {
        PlayUntil(Written(), playFor);
        Send("seek bgm to start");
        const int again = OpeningPeak(PlayAfterSilence());
        EXPECT_LT(again, 2 * beginning) << "after playing " << playFor << " s";
        EXPECT_GT(2 * again, beginning) << "after playing " << playFor << " s";
    }
}

TEST_F(MusicPositionTest, AStopBeforeTheFreshCopyIsReadyLeavesTheSongAtItsBeginning) {
    Send("play bgm");
    Send("seek bgm to start");
    Send("play bgm");
    Send("stop bgm");  // most likely while the song is still being made
    EXPECT_EQ(Mode(), "stopped");
    const int resumed = OpeningPeak(PlayAfterSilence());
    Send("seek bgm to start");
    const int beginning = OpeningPeak(PlayAfterSilence());
    EXPECT_GT(beginning, 50);
    EXPECT_LT(resumed, 2 * beginning);
    EXPECT_GT(2 * resumed, beginning);
}
