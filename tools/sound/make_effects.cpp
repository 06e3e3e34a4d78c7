// Writes the game's three effects into a folder, as 16-bit mono PCM WAV at 22050 Hz:
//   "rotation.wav"  a short bright click (a turn of the falling block)
//   "land_on1.wav"  a soft thud (a block has landed)
//   "land_on2.wav"  a heavier double thud (blocks came down after a layer removal)
//
//   make_effects <folder>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int SampleRate = 22050;
constexpr double TwoPi = 2 * std::numbers::pi;

using Samples = std::vector<double>;  // -1..1

Samples Silence(double seconds) {
    return Samples(std::size_t(seconds * SampleRate), 0.0);
}

// A repeatable noise source, so every build writes the same files.
class Noise {
public:
    double next() {
        state_ = state_ * 1664525u + 1013904223u;
        return double(state_ >> 8) / double(1u << 23) - 1.0;
    }

private:
    std::uint32_t state_ = 0x5EED;
};

// Two high partials that die within a few milliseconds, with a breath of noise on the attack.
void AddClick(Samples& out) {
    Noise noise;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / SampleRate;
        const double tone = 0.7 * std::sin(TwoPi * 2600 * t) + 0.3 * std::sin(TwoPi * 5200 * t);
        const double burst = t < 0.0015 ? 0.4 * noise.next() : 0.0;
        out[i] += 0.6 * std::exp(-t / 0.006) * (tone + burst);
    }
}

// A low sine whose pitch sinks quickly, over a short burst of muffled noise.
struct Thud {
    double start;      // s
    double amplitude;  // 0..1
    double fromHz, toHz;
    double decay;  // s, time constant of the body
};

void AddThud(Samples& out, const Thud& thud) {
    Noise noise;
    double phase = 0, muffled = 0;
    const double lowPass = 1 - std::exp(-TwoPi * 280.0 / SampleRate);
    for (auto i = std::size_t(thud.start * SampleRate); i < out.size(); ++i) {
        const double t = double(i) / SampleRate - thud.start;
        const double hz = thud.toHz + (thud.fromHz - thud.toHz) * std::exp(-t / 0.03);
        phase += TwoPi * hz / SampleRate;
        muffled += lowPass * (noise.next() - muffled);
        const double attack = std::min(1.0, t / 0.002);
        const double body = std::exp(-t / thud.decay) * std::sin(phase);
        const double knock = 0.8 * std::exp(-t / 0.012) * muffled;
        out[i] += thud.amplitude * attack * (body + knock);
    }
}

// Brings the last 8 ms down to silence, so the end does not click.
void FadeOut(Samples& out) {
    const auto n = std::min(out.size(), std::size_t(0.008 * SampleRate));
    for (std::size_t k = 0; k < n; ++k)
        out[out.size() - 1 - k] *= double(k) / double(n);
}

void PutLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(std::uint8_t(value >> (8 * i)));
}

bool WriteWave(const std::string& path, Samples samples) {
    FadeOut(samples);
    const auto dataBytes = std::uint32_t(samples.size() * 2);
    std::vector<std::uint8_t> file{'R', 'I', 'F', 'F'};
    PutLittleEndian(file, 36 + dataBytes, 4);
    file.insert(file.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    PutLittleEndian(file, 16, 4);  // fmt chunk size
    PutLittleEndian(file, 1, 2);   // PCM
    PutLittleEndian(file, 1, 2);   // mono
    PutLittleEndian(file, SampleRate, 4);
    PutLittleEndian(file, SampleRate * 2, 4);  // bytes a second
    PutLittleEndian(file, 2, 2);               // bytes a frame
    PutLittleEndian(file, 16, 2);              // bits a sample
    file.insert(file.end(), {'d', 'a', 't', 'a'});
    PutLittleEndian(file, dataBytes, 4);
    for (double s : samples) {
        const auto value = std::int16_t(std::lround(std::clamp(s, -1.0, 1.0) * 32767));
        PutLittleEndian(file, std::uint16_t(value), 2);
    }
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    return bool(out);
}

Samples Rotation() {
    Samples s = Silence(0.045);
    AddClick(s);
    return s;
}

Samples LandOn1() {
    Samples s = Silence(0.18);
    AddThud(s, {0.0, 0.5, 150, 65, 0.045});
    return s;
}

Samples LandOn2() {
    Samples s = Silence(0.36);
    AddThud(s, {0.0, 0.62, 130, 50, 0.05});
    AddThud(s, {0.13, 0.55, 120, 45, 0.06});
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_effects <folder>\n");
        return 2;
    }
    const std::string folder = std::string(argv[1]) + "/";
    const bool ok = WriteWave(folder + "rotation.wav", Rotation()) &&
                    WriteWave(folder + "land_on1.wav", LandOn1()) &&
                    WriteWave(folder + "land_on2.wav", LandOn2());
    return ok ? 0 : 1;
}
