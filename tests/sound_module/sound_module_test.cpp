// The sound as the program has it: the module loaded at run time by a program that links no
// audio library, through SDL's disk audio driver. This test program links none either.

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdl/sound_module.h"

namespace fs = std::filesystem;

namespace {

// What the mixer opens: 44.1 kHz, 16-bit stereo.
constexpr std::uintmax_t BytesPerSecond = 44100 * 2 * 2;

class SoundModuleTest : public ::testing::Test {
protected:
    SoundModuleTest() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->name());
        std::replace(name.begin(), name.end(), '/', '-');
        folder_ = fs::temp_directory_path() /
                  ("vulmek-module-" + name + "-" + std::to_string(long(getpid())));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", audioFile().c_str(), 1);
    }
    ~SoundModuleTest() override {
        device_.reset();
        module_.reset();
        fs::remove_all(folder_);
    }

    void load(const std::string& path = SoundModule::besideProgram()) {
        module_ = std::make_unique<SoundModule>(path);
        device_ = module_->device();
    }
    int send(const std::string& text) { return device_->mciSendString(text, nullptr, 0); }
    std::string mode() {
        std::string answer(80, ' ');
        if (device_->mciSendString("status bgm mode", &answer, 80) != 0) return "(failed)";
        return answer;
    }
    static std::string openText(const fs::path& file) {
        return "open \"" + file.string() + "\" type sequencer alias bgm";
    }

    fs::path audioFile() const { return folder_ / "written.raw"; }
    std::uintmax_t written() const {
        std::error_code error;
        const auto size = fs::file_size(audioFile(), error);
        return error ? 0 : size;
    }
    // Waits until the driver has written `seconds` of output (it writes at a sound card's pace).
    void letSound(double seconds) {
        const auto wanted = std::uintmax_t(seconds * double(BytesPerSecond));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (written() < wanted) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the driver wrote too little";
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    // Ends the device and the module, so the driver closes its file; the loudest sample.
    int peakAfterClosing() {
        device_.reset();
        module_.reset();
        std::ifstream in(audioFile(), std::ios::binary);
        std::vector<std::int16_t> samples(written() / 2);
        in.read(reinterpret_cast<char*>(samples.data()), std::streamsize(samples.size() * 2));
        int peak = 0;
        for (std::int16_t s : samples)
            peak = std::max(peak, std::abs(int(s)));
        return peak;
    }

    fs::path folder_;
    std::unique_ptr<SoundModule> module_;
    std::unique_ptr<SoundDevice> device_;
};

// --- every instrument of the tune

struct Instrument {
    const char* name;
    int channel;  // 9 is General MIDI's drum channel
    int program;  // -1: no program change, so nothing to load for it
    int key;
    int notes;  // 0: rests only
};

void PrintTo(const Instrument& i, std::ostream* os) {
    *os << i.name;
}

// A format-0 Standard MIDI File: the instrument's program, then `notes` loud notes of an eighth
// each at 120 beats a minute, or a second of rests.
void WriteSong(const fs::path& path, const Instrument& instrument) {
    const auto c = std::uint8_t(instrument.channel);
    std::vector<std::uint8_t> track{0x00, std::uint8_t(0xB0 | c), 7, 127};
    if (instrument.program >= 0)
        track.insert(track.end(), {0x00, std::uint8_t(0xC0 | c), std::uint8_t(instrument.program)});
    const auto key = std::uint8_t(instrument.key);
    for (int i = 0; i < instrument.notes; ++i) {
        track.insert(track.end(), {0x00, std::uint8_t(0x90 | c), key, 120});
        track.insert(track.end(), {0x81, 0x70, std::uint8_t(0x80 | c), key, 0});  // 240 ticks
    }
    track.insert(track.end(), {0x87, 0x40, 0xFF, 0x2F, 0x00});  // 960 ticks on: the end
    std::vector<std::uint8_t> file{'M', 'T', 'h', 'd',  0,    0,   0,   6,   0,
                                   0,   0,   1,   0x01, 0xE0, 'M', 'T', 'r', 'k'};
    for (int shift : {24, 16, 8, 0})
        file.push_back(std::uint8_t(track.size() >> shift));
    file.insert(file.end(), track.begin(), track.end());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
}

class EveryInstrument : public SoundModuleTest, public ::testing::WithParamInterface<Instrument> {};

// The synthesiser reads an instrument's samples only once the song selects it: each of the
// tune's must still sound, from a play sent while the module is still loading.
TEST_P(EveryInstrument, SoundsThroughTheModule) {
    const Instrument& instrument = GetParam();
    WriteSong(folder_ / "song.mid", instrument);
    load();
    ASSERT_EQ(send(openText(folder_ / "song.mid")), 0);
    ASSERT_EQ(send("play bgm"), 0);
    letSound(1.0);
    const int peak = peakAfterClosing();
    RecordProperty("peak", peak);
    // Synthesised silence dithers by one or two.
    if (instrument.notes > 0) {
        EXPECT_GT(peak, 1000);
    } else {
        EXPECT_LT(peak, 20);
    }
}

INSTANTIATE_TEST_SUITE_P(
    TheTune, EveryInstrument,
    ::testing::Values(Instrument{"ElectricPiano", 0, 4, 67, 4}, Instrument{"WarmPad", 1, 89, 60, 4},
                      Instrument{"AcousticBass", 2, 32, 40, 4}, Instrument{"Kick", 9, 0, 36, 4},
                      Instrument{"SideStick", 9, 0, 37, 4}, Instrument{"ClosedHat", 9, 0, 42, 4},
                      Instrument{"RestsOnly", 1, 89, 60, 0}),
    [](const ::testing::TestParamInfo<Instrument>& info) { return std::string(info.param.name); });

TEST_F(SoundModuleTest, TheGeneratedTuneSoundsAndItsModeFollows) {
    load();
    ASSERT_EQ(send(openText(VULMEK_SOUND_DIR "/vulmek.mid")), 0);
    EXPECT_EQ(mode(), "stopped");
    ASSERT_EQ(send("play bgm"), 0);
    EXPECT_EQ(mode(), "playing");
    letSound(1.2);
    EXPECT_EQ(send("stop bgm"), 0);
    EXPECT_EQ(mode(), "stopped");
    EXPECT_GT(peakAfterClosing(), 1000);
}

TEST_F(SoundModuleTest, AnEffectSounds) {
    load();
    device_->sndPlaySound(VULMEK_SOUND_DIR "/land_on1.wav", 3);
    letSound(0.5);
    EXPECT_GT(peakAfterClosing(), 1000);
}

// --- without the module

struct Unloadable {
    const char* name;
    const char* contents;  // of the file given as the module; null: no file at all
};

void PrintTo(const Unloadable& u, std::ostream* os) {
    *os << u.name;
}

class WithoutTheModule : public SoundModuleTest,
                         public ::testing::WithParamInterface<Unloadable> {};

TEST_P(WithoutTheModule, TheGameIsSilentAsWithoutASoundCard) {
    const fs::path module = folder_ / "vulmek_sound.so";
    if (GetParam().contents) std::ofstream(module) << GetParam().contents;
    load(module.string());
    EXPECT_EQ(send(openText(VULMEK_SOUND_DIR "/vulmek.mid")), MusicNoDevice);
    EXPECT_EQ(send("play bgm"), MusicNotOpen);
    EXPECT_EQ(mode(), "(failed)");
    EXPECT_EQ(send("play"), MusicUnknownCommand);
    device_->sndPlaySound(VULMEK_SOUND_DIR "/rotation.wav", 3);
    module_->awaitSettled();
    device_.reset();
    module_.reset();
    EXPECT_FALSE(fs::exists(audioFile())) << "something opened the audio output";
}

INSTANTIATE_TEST_SUITE_P(Modules, WithoutTheModule,
                         ::testing::Values(Unloadable{"Missing", nullptr},
                                           Unloadable{"NotALibrary", "not a library"}),
                         [](const ::testing::TestParamInfo<Unloadable>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(SoundModuleTest, ALibraryWithoutTheEntryIsNoModule) {
    // Any shared library will do; libm is one every program here has.
    load("libm.so.6");
    EXPECT_EQ(send(openText(VULMEK_SOUND_DIR "/vulmek.mid")), MusicNoDevice);
}

// --- where the module is found

TEST_F(SoundModuleTest, TheModuleLiesBesideTheProgramWhateverTheCurrentFolder) {
    const fs::path here = fs::current_path();
    fs::current_path(folder_);
    const std::string found = SoundModule::besideProgram();
    fs::current_path(here);
    EXPECT_EQ(fs::path(found),
              fs::read_symlink("/proc/self/exe").parent_path() / "vulmek_sound.so");
    EXPECT_TRUE(fs::is_regular_file(found));
}

TEST(SoundModuleLibraries, AreNamedWithoutFoldersAndLeaveSdlMixerToTheModule) {
    const auto& names = SoundModuleLibraries();
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        EXPECT_EQ(name.find('/'), std::string::npos) << name;
        EXPECT_EQ(name.find("SDL2_mixer"), std::string::npos) << name;
    }
    EXPECT_NE(std::find(names.begin(), names.end(), "libfluidsynth.so.3"), names.end());
}

// The program itself must not bring the audio libraries in before main.
TEST(TheProgram, LinksNoAudioLibrary) {
    const std::string command = "ldd '" VULMEK_EXECUTABLE "'";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    ASSERT_TRUE(pipe);
    std::string listing;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe.get()))
        listing += buffer;
    ASSERT_NE(listing.find("libQt6Widgets"), std::string::npos) << listing;
    for (const char* audio : {"libSDL2", "libfluidsynth", "libpulse", "libasound"})
        EXPECT_EQ(listing.find(audio), std::string::npos) << audio;
}

// --- the synthesiser's settings

TEST(SynthSettings, EverySongGetsDynamicSampleLoadingAndSixtyFourVoices) {
    void* module = dlopen(SoundModule::besideProgram().c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_TRUE(module) << dlerror();
    // Looked up in the module: its own new_fluid_settings, as SDL_mixer finds it.
    using Make = void* (*)();
    using GetInt = int (*)(void*, const char*, int*);
    using Free = void (*)(void*);
    const auto make = reinterpret_cast<Make>(dlsym(module, "new_fluid_settings"));
    const auto getInt = reinterpret_cast<GetInt>(dlsym(module, "fluid_settings_getint"));
    const auto release = reinterpret_cast<Free>(dlsym(module, "delete_fluid_settings"));
    ASSERT_TRUE(make && getInt && release);
    void* settings = make();
    ASSERT_TRUE(settings);
    int dynamic = -1, polyphony = -1;
    EXPECT_EQ(getInt(settings, "synth.dynamic-sample-loading", &dynamic), 0);
    EXPECT_EQ(getInt(settings, "synth.polyphony", &polyphony), 0);
    EXPECT_EQ(dynamic, 1);
    EXPECT_EQ(polyphony, 64);
    release(settings);
}

}  // namespace
