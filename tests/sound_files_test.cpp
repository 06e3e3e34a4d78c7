// The music and the effects that the build places beside the executable: a Standard MIDI File
// that a sequencer can play as a one-to-two-minute loop, and three short 16-bit PCM waves
// that sound the way their events call for.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// A file that cannot be opened gives an empty result, not an exception, so a missing file shows up
// as empty().
Bytes ReadFile(const std::string& name) {
    std::ifstream in(std::string(VULMEK_SOUND_DIR) + "/" + name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Reads big- or little-endian numbers from a byte string and fails the test, not the
// process, when the data runs out.
class Reader {
public:
    // The range runs from `from` up to but not including `to`, both counted from the start of the
    // whole file. The bytes are held by reference and must outlive the reader.
    Reader(const Bytes& bytes, std::size_t from, std::size_t to)
        : bytes_(bytes), at_(from), end_(to) {}
    bool done() const { return at_ >= end_; }
    std::size_t at() const { return at_; }
    std::uint8_t byte() {
        if (at_ >= end_) throw std::out_of_range("past the end");
        return bytes_[at_++];
    }
    // Most significant byte first, as MIDI files have it: 0x01 0xE0 gives 1 * 256 + 224 = 480.
    std::uint32_t big(int n) {
        std::uint32_t v = 0;
        for (int i = 0; i < n; ++i)
            v = v << 8 | byte();
        return v;
    }
    // Least significant byte first, as WAV files have it: 0x44 0xAC gives 44100. The cast comes
    // before the shift so that a fourth byte does not run into an int's sign bit.
    std::uint32_t little(int n) {
        std::uint32_t v = 0;
        for (int i = 0; i < n; ++i)
            v |= std::uint32_t(byte()) << (8 * i);
        return v;
    }
    // The braces guarantee that the four reads happen from left to right, which arguments in
    // parentheses would not.
    std::string tag() { return {char(byte()), char(byte()), char(byte()), char(byte())}; }
    // Seven bits from each byte, with the top bit set on all but the last: 0x87 0x40 gives 7 * 128
    // + 64 = 960. The limit of four bytes keeps the value within 28 bits.
    std::uint32_t variableLength() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            const std::uint8_t b = byte();
            v = v << 7 | (b & 0x7F);
            if (!(b & 0x80)) return v;
        }
        throw std::runtime_error("variable-length number longer than four bytes");
    }
    void skip(std::size_t n) {
        // Compared with what is left, not by adding to at_, so a huge length cannot wrap round and
        // pass.
        if (n > end_ - at_) throw std::out_of_range("past the end");
        at_ += n;
    }

private:
    const Bytes& bytes_;
    std::size_t at_, end_;
};

// --- Standard MIDI File ---------------------------------------------------------------------

struct Song {
    int format = -1, division = 0;
    std::vector<std::uint32_t> trackEnds;           // tick of each end-of-track
    std::map<std::uint32_t, std::uint32_t> tempos;  // tick -> microseconds a quarter
    std::map<int, int> notesByChannel;              // note-ons with velocity > 0
    // Channel 1 with program 89 is kept as 256 + 89 = 345; shifting right by 8 gives the channel
    // back.
    std::set<int> programs;                         // (channel << 8) | program
    int hangingNotes = 0;                           // note-ons never switched off
};

// Adds one track to the song. It returns void because the ASSERT macros need that, and a failed
// one leaves only this function: ReadSong then goes on with the next track.
void ReadTrack(Reader& r, Song& song) {
    // Events carry the time since the previous one; the sum is the absolute tick, starting from 0
    // in each track, so the tempos of all tracks fit in one map.
    std::uint32_t tick = 0;
    // Kept from event to event, since a channel event may leave out its status byte and reuse the
    // last one; 0 means none has come yet.
    std::uint8_t status = 0;
    std::map<int, int> sounding;  // (channel << 8 | key) -> open note-ons
    bool ended = false;
    while (!r.done()) {
        ASSERT_FALSE(ended) << "events after the end of the track";
        tick += r.variableLength();
        std::uint8_t first = r.byte();
        if (first == 0xFF) {
            const std::uint8_t type = r.byte();
            const std::uint32_t length = r.variableLength();
            if (type == 0x51) {
                ASSERT_EQ(length, 3u);
                // Three bytes of microseconds: 0x07 0xA1 0x20 is 500000, or 120 beats a minute. A
                // second tempo on the same tick replaces the first.
                song.tempos[tick] = r.big(3);
            } else {
                r.skip(length);
            }
            if (type == 0x2F) {
                ASSERT_EQ(length, 0u);
                // The loop goes on, so that any further event meets the check at its top.
                ended = true;
                song.trackEnds.push_back(tick);
            }
            continue;
        }
        if (first == 0xF0 || first == 0xF7) {
            r.skip(r.variableLength());
            continue;
        }
        // With a status byte present, the first data byte is the next one; without it, the byte
        // already read is that data byte. After 0x90 60 100, the bytes 62 100 are another note on
        // channel 0.
        if (first & 0x80) {
            status = first;
            first = r.byte();
        }
        ASSERT_TRUE(status & 0x80) << "running status without a status byte";
        ASSERT_LT(first, 0x80);
        const int kind = status >> 4, channel = status & 0x0F;
        // Program change and channel pressure have a single data byte; reading a second would
        // swallow the next event's time.
        const bool oneDataByte = kind == 0xC || kind == 0xD;
        const std::uint8_t second = oneDataByte ? 0 : r.byte();
        ASSERT_LT(second, 0x80);
        const int key = channel << 8 | first;
        // A note-on with velocity 0 counts as a note-off and falls through to the next branch.
        if (kind == 0x9 && second > 0) {
            ++song.notesByChannel[channel];
            ++sounding[key];
        } else if (kind == 0x8 || kind == 0x9) {
            // A note-off with nothing open is ignored, so that it cannot cancel out a note left
            // hanging elsewhere. The same key struck twice needs two note-offs.
            if (sounding[key] > 0) --sounding[key];
        } else if (kind == 0xC) {
            song.programs.insert(channel << 8 | first);
        }
    }
    ASSERT_TRUE(ended) << "a track without its end";
    // The open notes are counted for this track alone, so a note has to be switched off in the
    // track that started it.
    for (const auto& [key, open] : sounding)
        song.hangingNotes += open;
}

Song ReadSong(const Bytes& file) {
    Song song;
    Reader r(file, 0, file.size());
    EXPECT_EQ(r.tag(), "MThd");
    EXPECT_EQ(r.big(4), 6u);
    song.format = int(r.big(2));
    const std::uint32_t tracks = r.big(2);
    song.division = int(r.big(2));
    for (std::uint32_t t = 0; t < tracks; ++t) {
        EXPECT_EQ(r.tag(), "MTrk") << "track " << t;
        const std::uint32_t length = r.big(4);
        // A reader of its own stops a track from running on into the next chunk, and leaves `r` at
        // the chunk's start, so the skip below works from the declared length however far the
        // track was read.
        Reader track(file, r.at(), r.at() + length);
        EXPECT_LE(r.at() + length, file.size()) << "track " << t;
        ReadTrack(track, song);
        r.skip(length);
    }
    EXPECT_TRUE(r.done()) << "bytes after the last track";
    return song;
}

// Seconds up to `endTick`, through the tempo map (120 a minute until the first tempo).
double Seconds(const Song& song, std::uint32_t endTick) {
    double seconds = 0;
    std::uint32_t tick = 0, tempo = 500000;
    for (const auto& [at, micros] : song.tempos) {
        // The map is sorted by tick, so no later tempo can matter either.
        if (at >= endTick) break;
        seconds += double(at - tick) * tempo / song.division / 1e6;
        tick = at;
        tempo = micros;
    }
    return seconds + double(endTick - tick) * tempo / song.division / 1e6;
}

// --- WAV ------------------------------------------------------------------------------------

struct Wave {
    int format = 0, channels = 0, rate = 0, bits = 0;
    std::vector<std::int16_t> samples;
    // Counts one sample for each moment, which is right for mono only, and needs a rate above 0.
    double seconds() const { return double(samples.size()) / rate; }
};

Wave ReadWave(const Bytes& file) {
    Wave w;
    Reader r(file, 0, file.size());
    EXPECT_EQ(r.tag(), "RIFF");
    // The RIFF length leaves out the tag and the length field itself, eight bytes together.
    EXPECT_EQ(r.little(4), file.size() - 8);
    EXPECT_EQ(r.tag(), "WAVE");
    while (!r.done()) {
        const std::string tag = r.tag();
        const std::uint32_t length = r.little(4);
        if (tag == "fmt ") {
            Reader fmt(file, r.at(), r.at() + length);
            w.format = int(fmt.little(2));
            w.channels = int(fmt.little(2));
            w.rate = int(fmt.little(4));
            fmt.skip(6);  // bytes a second, bytes a frame
            w.bits = int(fmt.little(2));
        } else if (tag == "data") {
            Reader data(file, r.at(), r.at() + length);
            while (!data.done())
                w.samples.push_back(std::int16_t(data.little(2)));
        }
        // Chunks start at even offsets: one of 5 bytes is followed by a padding byte that its
        // length does not count, so 6 are skipped.
        r.skip(length + (length & 1));
    }
    return w;
}

// The loudest sample of each 5 ms window.
std::vector<int> Envelope(const Wave& w) {
    // At 44100 samples a second a window is 220 samples; the last one may be shorter.
    const std::size_t window = std::size_t(w.rate / 200);
    std::vector<int> env;
    for (std::size_t i = 0; i < w.samples.size(); i += window) {
        int peak = 0;
        for (std::size_t k = i; k < std::min(w.samples.size(), i + window); ++k) {
            // Widened to int before abs, because 32768 does not fit in 16 bits.
            peak = std::max(peak, std::abs(int(w.samples[k])));
        }
        env.push_back(peak);
    }
    return env;
}

// Sudden rises of the envelope: the start of each hit.
int Attacks(const std::vector<int>& env) {
    int attacks = 0, previous = 0;
    for (int peak : env) {
        // A hit must be loud and more than three times the window before. In 0, 5000, 12000, 1000,
        // 5000 the rise to 12000 still belongs to the first hit, and the last 5000 is a second
        // one.
        if (peak > 4000 && peak > 3 * previous) ++attacks;
        previous = peak;
    }
    return attacks;
}

// A steady tone crosses zero twice in each period, so 2000 crossings a second correspond to about
// 1000 Hz and 500 to about 250 Hz. A sample of 0 counts as positive.
double CrossingsPerSecond(const Wave& w) {
    int crossings = 0;
    for (std::size_t i = 1; i < w.samples.size(); ++i) {
        crossings += (w.samples[i - 1] < 0) != (w.samples[i] < 0);
    }
    return crossings / w.seconds();
}

// Dividing by the rate makes this a sum over time, so files with different rates can be compared;
// both loudness and length raise it.
double Energy(const Wave& w) {
    double sum = 0;
    for (std::int16_t s : w.samples)
        sum += double(s) * s;
    return sum / w.rate;
}

}  // namespace

TEST(MusicFile, IsAStandardMidiFileThatLoopsForOneToTwoMinutes) {
    const Bytes file = ReadFile("vulmek.mid");
    ASSERT_FALSE(file.empty()) << "vulmek.mid is missing";
    Song song;
    // Turns the reader's exception on a truncated file into a failure that stops the test before
    // the half-read song is used.
    ASSERT_NO_THROW(song = ReadSong(file));
    EXPECT_EQ(song.format, 1);
    // Has to come before the call of Seconds, which divides by it; likewise the track ends must
    // not be empty when the latest is looked up.
    ASSERT_GT(song.division, 0);
    EXPECT_LT(song.division, 0x8000) << "ticks a quarter, not SMPTE frames";
    ASSERT_FALSE(song.trackEnds.empty());
    ASSERT_FALSE(song.tempos.empty());
    const double seconds =
        Seconds(song, *std::max_element(song.trackEnds.begin(), song.trackEnds.end()));
    EXPECT_GE(seconds, 60);
    EXPECT_LE(seconds, 120);
    // Calm: a steady tempo well under a brisk march.
    for (const auto& [tick, micros] : song.tempos) {
        // Microseconds a quarter turned into beats a minute: 750000 gives 80.
        EXPECT_GE(60e6 / micros, 60) << tick;
        EXPECT_LE(60e6 / micros, 110) << tick;
    }
    EXPECT_EQ(song.hangingNotes, 0);
}

TEST(MusicFile, HasAMelodyABassLineAndLightPercussion) {
    const Song song = ReadSong(ReadFile("vulmek.mid"));
    const auto drums = song.notesByChannel.find(9);
    ASSERT_NE(drums, song.notesByChannel.end()) << "no percussion on the General MIDI drum channel";
    int pitchedParts = 0;
    for (const auto& [channel, notes] : song.notesByChannel) {
        // Channels with fewer than 32 notes do not count as a part, yet the loop below still asks
        // them for an instrument.
        if (channel != 9 && notes >= 32) ++pitchedParts;
    }
    EXPECT_GE(pitchedParts, 2);
    // Every pitched part chooses its own instrument.
    for (const auto& entry : song.notesByChannel) {
        const int channel = entry.first;
        // On the drum channel the key picks the instrument, so no program change is required
        // there.
        if (channel == 9) continue;
        const bool chosen = std::any_of(song.programs.begin(), song.programs.end(),
                                        [channel](int p) { return p >> 8 == channel; });
        EXPECT_TRUE(chosen) << "channel " << channel;
    }
}

TEST(EffectFiles, AreShortMono16BitPcmWavesThatSoundAsTheirEventsCallFor) {
    struct Case {
        const char* file;
        double minSeconds, maxSeconds;
        bool bright;  // a click rather than a thud
        int hits;
    };
    const Case cases[] = {
        {"rotation.wav", 0.02, 0.10, true, 1},
        {"land_on1.wav", 0.10, 0.30, false, 1},
        {"land_on2.wav", 0.20, 0.50, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const Bytes file = ReadFile(c.file);
        ASSERT_FALSE(file.empty()) << "missing";
        Wave w;
        ASSERT_NO_THROW(w = ReadWave(file));
        EXPECT_EQ(w.format, 1) << "PCM";
        EXPECT_EQ(w.channels, 1);
        EXPECT_EQ(w.bits, 16);
        ASSERT_GT(w.rate, 0);
        EXPECT_GE(w.seconds(), c.minSeconds);
        EXPECT_LE(w.seconds(), c.maxSeconds);
        const std::vector<int> env = Envelope(w);
        const int peak = *std::max_element(env.begin(), env.end());
        EXPECT_GT(peak, 8000) << "too quiet";
        // Catches both ends of the range, since a sample of -32768 gives a peak of 32768.
        EXPECT_LT(peak, 32767) << "clipped";
        // The last window has to be almost silent; a wave cut off while still loud is heard as a
        // click.
        EXPECT_LT(env.back(), 500) << "ends with a click";
        EXPECT_EQ(Attacks(env), c.hits);
        if (c.bright) {
            EXPECT_GT(CrossingsPerSecond(w), 2000);
        } else {
            EXPECT_LT(CrossingsPerSecond(w), 500);
        }
    }
    EXPECT_GT(Energy(ReadWave(ReadFile("land_on2.wav"))),
              1.5 * Energy(ReadWave(ReadFile("land_on1.wav"))))
        << "the double thud is the heavier";
}
