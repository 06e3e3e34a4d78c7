// Writes the game's background music, "vulmek.mid": a calm 32-bar tune in A minor for
// General MIDI (electric piano melody, warm pad, acoustic bass, light kit), about 91 s at
// 84 beats a minute, ending on a turnaround so that it loops back to its first bar.
//
//   make_music <output.mid>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int TicksPerQuarter = 480;
constexpr int TicksPerEighth = TicksPerQuarter / 2;
constexpr int TicksPerBar = 4 * TicksPerQuarter;
constexpr int BeatsPerMinute = 84;

// --- the score ------------------------------------------------------------------------------

// clang-format off
// The melody, one bar a line: note names with octave (C4 = middle C) or "r" for a rest, each
// with its length in eighths; every bar holds eight.
const char* const Melody[] = {
    // A: the theme
    "E5:2 C5:1 D5:1 E5:2 G5:2", "A5:3 G5:1 E5:2 C5:2", "E5:4 D5:2 C5:2", "D5:6 r:2",
    "E5:2 C5:1 D5:1 E5:2 A5:2", "G5:2 F5:2 E5:2 C5:2", "D5:3 E5:1 D5:2 B4:2", "A4:6 r:2",
    // A': the theme lifted
    "A5:2 G5:1 E5:1 G5:2 A5:2", "C6:3 B5:1 A5:2 G5:2", "E5:2 G5:2 D5:2 E5:2", "B4:4 D5:2 r:2",
    "C5:2 E5:2 A5:2 G5:2", "F5:2 E5:2 C5:2 A4:2", "G4:2 C5:2 E5:2 D5:2", "D5:4 r:4",
    // B: the middle
    "F5:3 E5:1 D5:2 A4:2", "G5:3 E5:1 B4:2 D5:2", "C5:2 E5:2 A5:3 G5:1", "G5:4 r:2 D5:2",
    "F5:2 E5:2 D5:2 C5:2", "B4:2 D5:2 G5:2 E5:2", "A5:2 G5:2 F5:2 E5:2", "E5:4 D5:2 B4:2",
    // A'': the theme again, turning back to the start
    "E5:2 C5:1 D5:1 E5:2 G5:2", "A5:3 G5:1 E5:2 C5:2", "E5:4 D5:2 C5:2", "D5:6 r:2",
    "E5:2 C5:1 D5:1 E5:2 A5:2", "G5:2 F5:2 E5:2 C5:2", "D5:2 F5:2 E5:2 C5:2", "B4:6 r:2",
};

// One chord a bar: the pad's voicing, lowest note first; the bass plays the first note's
// pitch class.
const char* const Chords[] = {
    "A3 C4 E4 G4", "F3 A3 C4 E4", "G3 B3 C4 E4", "G3 B3 D4 E4",  // Am7 Fmaj7 Cmaj7 G6
    "A3 C4 E4 G4", "F3 A3 C4 E4", "G3 B3 C4 E4", "G3 B3 D4 E4",
    "A3 C4 E4 G4", "F3 A3 C4 E4", "G3 B3 C4 E4", "G3 B3 D4 E4",
    "A3 C4 E4 G4", "F3 A3 C4 E4", "G3 B3 C4 E4", "G3 B3 D4 E4",
    "D4 F4 A4 C5", "E3 G3 B3 D4", "F3 A3 C4 E4", "G3 B3 D4 F4",  // Dm7 Em7 Fmaj7 G7
    "D4 F4 A4 C5", "E3 G3 B3 D4", "F3 A3 C4 E4", "E3 G#3 B3 D4",  // ... E7
    "A3 C4 E4 G4", "F3 A3 C4 E4", "G3 B3 C4 E4", "G3 B3 D4 E4",
    "A3 C4 E4 G4", "F3 A3 C4 E4", "D4 F4 A4 C5", "E3 G#3 B3 D4",  // ... Dm7 E7
};

// clang-format on

constexpr int Bars = int(sizeof Melody / sizeof Melody[0]);
static_assert(sizeof Chords / sizeof Chords[0] == Bars);

// General MIDI programs (0-based) and channels.
constexpr int MelodyChannel = 0, PadChannel = 1, BassChannel = 2, DrumChannel = 9;
constexpr int ElectricPiano = 4, WarmPad = 89, AcousticBass = 32;
constexpr int Kick = 36, SideStick = 37, ClosedHat = 42;

// "C4" = 60, "G#3" = 56, "Bb4" = 70.
int NoteNumber(const std::string& name) {
    static const std::map<char, int> steps{{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5},
                                           {'G', 7}, {'A', 9}, {'B', 11}};
    int note = steps.at(name.at(0));
    std::size_t i = 1;
    if (name.at(i) == '#') ++note, ++i;
    if (name.at(i) == 'b') --note, ++i;
    return note + 12 * (std::stoi(name.substr(i)) + 1);
}

// --- events and tracks ----------------------------------------------------------------------

struct Event {
    int tick;
    int order;  // at one tick, note-offs (0) go before everything else (1)
    std::vector<std::uint8_t> bytes;
};

class Track {
public:
    void add(int tick, std::vector<std::uint8_t> bytes, int order = 1) {
        events_.push_back({tick, order, std::move(bytes)});
    }
    void note(int channel, int tick, int length, int key, int velocity) {
        add(tick, {std::uint8_t(0x90 | channel), std::uint8_t(key), std::uint8_t(velocity)});
        add(tick + length, {std::uint8_t(0x80 | channel), std::uint8_t(key), 0}, 0);
    }
    void setUp(int channel, int program, int volume, int pan, int reverb) {
        const auto c = std::uint8_t(channel);
        add(0, {std::uint8_t(0xC0 | c), std::uint8_t(program)});
        add(0, {std::uint8_t(0xB0 | c), 7, std::uint8_t(volume)});
        add(0, {std::uint8_t(0xB0 | c), 10, std::uint8_t(pan)});
        add(0, {std::uint8_t(0xB0 | c), 91, std::uint8_t(reverb)});
    }
    // The chunk: delta times, events, and the end of the track at `endTick`.
    std::vector<std::uint8_t> chunk(int endTick) const;

private:
    std::vector<Event> events_;
};

void PutVariableLength(std::vector<std::uint8_t>& out, std::uint32_t value) {
    std::uint8_t groups[5];
    int n = 0;
    do {
        groups[n++] = std::uint8_t(value & 0x7F);
        value >>= 7;
    } while (value != 0);
    while (n > 1)
        out.push_back(std::uint8_t(groups[--n] | 0x80));
    out.push_back(groups[0]);
}

void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i)
        out.push_back(std::uint8_t(value >> (8 * i)));
}

std::vector<std::uint8_t> Track::chunk(int endTick) const {
    std::vector<Event> sorted = events_;
    std::stable_sort(sorted.begin(), sorted.end(), [](const Event& a, const Event& b) {
        return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });
    std::vector<std::uint8_t> body;
    int last = 0;
    for (const Event& e : sorted) {
        PutVariableLength(body, std::uint32_t(e.tick - last));
        body.insert(body.end(), e.bytes.begin(), e.bytes.end());
        last = e.tick;
    }
    PutVariableLength(body, std::uint32_t(std::max(0, endTick - last)));
    body.insert(body.end(), {0xFF, 0x2F, 0x00});
    std::vector<std::uint8_t> out{'M', 'T', 'r', 'k'};
    PutBigEndian(out, std::uint32_t(body.size()), 4);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

// --- the parts ------------------------------------------------------------------------------

Track ConductorTrack() {
    Track t;
    const std::uint32_t microsPerQuarter = 60'000'000 / BeatsPerMinute;
    t.add(0, {0xFF, 0x51, 0x03, std::uint8_t(microsPerQuarter >> 16),
              std::uint8_t(microsPerQuarter >> 8), std::uint8_t(microsPerQuarter)});
    t.add(0, {0xFF, 0x58, 0x04, 4, 2, 24, 8});  // 4/4
    const std::string name = "VULMEK";
    std::vector<std::uint8_t> meta{0xFF, 0x03, std::uint8_t(name.size())};
    meta.insert(meta.end(), name.begin(), name.end());
    t.add(0, meta);
    return t;
}

Track MelodyTrack() {
    Track t;
    t.setUp(MelodyChannel, ElectricPiano, 100, 64, 50);
    for (int bar = 0; bar < Bars; ++bar) {
        std::istringstream in(Melody[bar]);
        int tick = bar * TicksPerBar;
        for (std::string item; in >> item;) {
            const std::size_t colon = item.find(':');
            const int length = std::stoi(item.substr(colon + 1)) * TicksPerEighth;
            const std::string name = item.substr(0, colon);
            // Slightly detached, and a touch louder on the first beat of the bar.
            const int velocity = tick % TicksPerBar == 0 ? 84 : 72;
            if (name != "r") t.note(MelodyChannel, tick, length - 30, NoteNumber(name), velocity);
            tick += length;
        }
        if (tick != (bar + 1) * TicksPerBar) {
            throw std::runtime_error("melody bar " + std::to_string(bar + 1) + " is not 8 eighths");
        }
    }
    return t;
}

Track PadTrack() {
    Track t;
    t.setUp(PadChannel, WarmPad, 70, 40, 70);
    for (int bar = 0; bar < Bars; ++bar) {
        std::istringstream in(Chords[bar]);
        for (std::string name; in >> name;) {
            t.note(PadChannel, bar * TicksPerBar, TicksPerBar - 20, NoteNumber(name), 46);
        }
    }
    return t;
}

Track BassTrack() {
    Track t;
    t.setUp(BassChannel, AcousticBass, 100, 72, 30);
    // Root, its repeat, the fifth, the root again: in eighths, with velocities.
    struct Step {
        int at, length, interval, velocity;
    };
    const Step pattern[] = {{0, 3, 0, 86}, {3, 1, 0, 60}, {4, 2, 7, 72}, {6, 2, 0, 66}};
    for (int bar = 0; bar < Bars; ++bar) {
        std::istringstream in(Chords[bar]);
        std::string lowest;
        in >> lowest;
        const int root = 36 + (NoteNumber(lowest) % 12 + 3) % 12 - 3;  // A1..G#2
        for (const Step& s : pattern) {
            t.note(BassChannel, bar * TicksPerBar + s.at * TicksPerEighth,
                   s.length * TicksPerEighth - 40, root + s.interval, s.velocity);
        }
    }
    return t;
}

Track DrumTrack() {
    Track t;
    t.add(0, {0xB0 | DrumChannel, 7, 80});
    t.add(0, {0xB0 | DrumChannel, 91, 40});
    // The hat alone through the first four bars, then the whole light kit.
    for (int bar = 0; bar < Bars; ++bar) {
        const int start = bar * TicksPerBar;
        for (int eighth = 0; eighth < 8; ++eighth) {
            t.note(DrumChannel, start + eighth * TicksPerEighth, 60, ClosedHat,
                   eighth % 2 == 0 ? 44 : 26);
        }
        if (bar < 4) continue;
        t.note(DrumChannel, start, 120, Kick, 62);
        t.note(DrumChannel, start + 2 * TicksPerQuarter + TicksPerEighth, 120, Kick, 44);
        t.note(DrumChannel, start + TicksPerQuarter, 120, SideStick, 40);
        t.note(DrumChannel, start + 3 * TicksPerQuarter, 120, SideStick, 40);
    }
    return t;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_music <output.mid>\n");
        return 2;
    }
    const std::vector<Track> tracks{ConductorTrack(), MelodyTrack(), PadTrack(), BassTrack(),
                                    DrumTrack()};
    std::vector<std::uint8_t> file{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1};  // format 1
    PutBigEndian(file, std::uint32_t(tracks.size()), 2);
    PutBigEndian(file, TicksPerQuarter, 2);
    const int endTick = Bars * TicksPerBar;
    for (const Track& t : tracks) {
        const auto chunk = t.chunk(endTick);
        file.insert(file.end(), chunk.begin(), chunk.end());
    }
    std::ofstream out(argv[1], std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    return out ? 0 : 1;
}
