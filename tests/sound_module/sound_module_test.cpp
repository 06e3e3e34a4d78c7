// The sound as the program has it: the module loaded at run time by a program that links no
// audio library, through SDL's disk audio driver. This test program links none either.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdl/sound_module.h"
#include "tests/disk_audio_folder.h"
#include "tests/raw_audio.h"

namespace {

// What the mixer opens: 44.1 kHz, 16-bit stereo.
constexpr std::uintmax_t BytesPerSecond = 44100 * 2 * 2;

class SoundModuleTest : public DiskAudioFolderTest {
protected:
    ~SoundModuleTest() override {
        device_.reset();  // before the module it came from
        module_.reset();
    }

    void load(const std::string& path = SoundModule::besideProgram()) {
        module_ = std::make_unique<SoundModule>(path);
        device_ = module_->device();
    }
    // Waits until the driver has written `seconds` of output.
    void LetSound(double seconds) {
        AwaitWritten(std::uintmax_t(seconds * double(BytesPerSecond)));
    }
    // Ends the device and the module, so the driver closes its file; the loudest sample.
    int PeakAfterClosing() {
        device_.reset();
        module_.reset();
        return PeakOfRawAudio(audioFile());
    }

    std::unique_ptr<SoundModule> module_;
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
    ASSERT_EQ(Send(OpenText(folder_ / "song.mid")), 0);
    ASSERT_EQ(Send("play bgm"), 0);
    LetSound(1.0);
    const int peak = PeakAfterClosing();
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
    ASSERT_EQ(Send(OpenText(VULMEK_SOUND_DIR "/vulmek.mid")), 0);
    EXPECT_EQ(Mode(), "stopped");
    ASSERT_EQ(Send("play bgm"), 0);
    EXPECT_EQ(Mode(), "playing");
    LetSound(1.2);
    EXPECT_EQ(Send("stop bgm"), 0);
    EXPECT_EQ(Mode(), "stopped");
    EXPECT_GT(PeakAfterClosing(), 1000);
}

// Nothing starts a module left for later but its device: the open answers from the file and
// the next command loads the module and makes the song.
TEST_F(SoundModuleTest, AModuleLeftForLaterLoadsAtTheFirstCommandAfterTheOpen) {
    module_ =
        std::make_unique<SoundModule>(SoundModule::besideProgram(), SoundModule::Start::Later);
    device_ = module_->device();
    ASSERT_EQ(Send(OpenText(VULMEK_SOUND_DIR "/vulmek.mid")), 0);
    ASSERT_EQ(Send("play bgm"), 0);
    EXPECT_EQ(Mode(), "playing");
    LetSound(1.2);
    EXPECT_GT(PeakAfterClosing(), 1000);
}

TEST_F(SoundModuleTest, AnEffectSounds) {
    load();
    device_->sndPlaySound(VULMEK_SOUND_DIR "/land_on1.wav", 3);
    LetSound(0.5);
    EXPECT_GT(PeakAfterClosing(), 1000);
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
    // An open while the module loads answers from the file; once it has failed, as without
    // a sound card. Either way the next command finds nothing open.
    const int opened = Send(OpenText(VULMEK_SOUND_DIR "/vulmek.mid"));
    EXPECT_TRUE(opened == MusicOk || opened == MusicNoDevice) << opened;
    EXPECT_EQ(Send("play bgm"), MusicNotOpen);
    module_->awaitSettled();
    EXPECT_EQ(Send(OpenText(VULMEK_SOUND_DIR "/vulmek.mid")), MusicNoDevice);
    EXPECT_EQ(Mode(), "(failed)");
    EXPECT_EQ(Send("play"), MusicUnknownCommand);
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
    module_->awaitSettled();
    EXPECT_EQ(Send(OpenText(VULMEK_SOUND_DIR "/vulmek.mid")), MusicNoDevice);
}

// --- an open while the sound is still on its way

// A player that records what it is asked, over a sound the test hands out when it likes.
class RecordingPlayer : public MusicPlayer {
public:
    MusicError load(const std::string& path) override {
        calls.push_back("load " + path);
        return loadAnswer;
    }
    void startFromBeginning() override { calls.push_back("start"); }
    void pause() override {}
    void resume() override {}
    void halt() override {}
    bool sounding() const override { return true; }
    void unload() override { calls.push_back("unload"); }

    MusicError loadAnswer = MusicOk;
    std::vector<std::string> calls;
};

class RecordingSound : public SdlSound {
public:
    MusicPlayer& music() override { return player; }
    void playEffect(const std::string&) override {}
    void awaitSong() override {}
    RecordingPlayer player;
};

struct LateSound {
    RecordingSound sound;
    bool ready = false;
    bool present = true;
    int asked = 0;  // how often the device took the sound, which may mean waiting for it

    std::unique_ptr<SoundDevice> device() {
        return std::make_unique<MixerSoundDevice>(
            [this]() -> SdlSound* {
                ++asked;
                return present ? &sound : nullptr;
            },
            [this] { return ready; });
    }
};

TEST(DeferredOpen, AnswersFromTheFileWithoutWaitingAndMakesTheSongAtTheNextCommand) {
    LateSound late;
    const auto device = late.device();
    const std::string song = VULMEK_SOUND_DIR "/vulmek.mid";
    EXPECT_EQ(device->mciSendString("open \"" + song + "\" type sequencer alias bgm", nullptr, 0),
              MusicOk);
    EXPECT_EQ(late.asked, 0) << "the open waited for the sound";
    EXPECT_TRUE(late.sound.player.calls.empty());

    late.ready = true;
    EXPECT_EQ(device->mciSendString("play bgm", nullptr, 0), MusicOk);
    EXPECT_EQ(late.sound.player.calls, (std::vector<std::string>{"load " + song, "start"}));
}

TEST(DeferredOpen, AFileThatIsNoSongFailsAtOnce) {
    LateSound late;
    const auto device = late.device();
    EXPECT_EQ(device->mciSendString("open \"/no/such/song.mid\" type sequencer alias bgm",
                                    nullptr, 0),
              MusicCannotOpenFile);
    EXPECT_EQ(device->mciSendString(
                  "open \"" VULMEK_SOUND_DIR "/rotation.wav\" type sequencer alias bgm", nullptr, 0),
              MusicCannotOpenFile);
    EXPECT_EQ(late.asked, 0);
    EXPECT_EQ(device->mciSendString("play bgm", nullptr, 0), MusicNotOpen);
}

// The sound turns out missing, or cannot make the song: the device ends up closed, as an
// open that had waited would have left it.
TEST(DeferredOpen, ASongThatCannotBeMadeLeavesTheDeviceClosed) {
    for (const bool present : {false, true}) {
        LateSound late;
        late.present = present;
        late.sound.player.loadAnswer = MusicNoDevice;
        const auto device = late.device();
        ASSERT_EQ(device->mciSendString(
                      "open \"" VULMEK_SOUND_DIR "/vulmek.mid\" type sequencer alias bgm", nullptr, 0),
                  MusicOk);
        late.ready = true;
        EXPECT_EQ(device->mciSendString("play bgm", nullptr, 0), MusicNotOpen) << present;
        EXPECT_EQ(device->mciSendString(
                      "open \"" VULMEK_SOUND_DIR "/vulmek.mid\" type sequencer alias bgm", nullptr, 0),
                  MusicNoDevice)
            << present;
    }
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

// --- the synthesiser

// FluidSynth's functions, looked up in the module as SDL_mixer finds them: new_fluid_settings
// is the module's own.
class Synth {
public:
    Synth() : module_(dlopen(SoundModule::besideProgram().c_str(), RTLD_NOW | RTLD_LOCAL)) {}
    ~Synth() {
        if (player_) find<void (*)(void*)>("delete_fluid_player")(player_);
        if (synth_) find<void (*)(void*)>("delete_fluid_synth")(synth_);
        if (settings_) find<void (*)(void*)>("delete_fluid_settings")(settings_);
    }
    Synth(const Synth&) = delete;
    Synth& operator=(const Synth&) = delete;

    bool ready() const { return module_ != nullptr; }
    int setting(const char* name) {
        int value = -1;
        find<int (*)(void*, const char*, int*)>("fluid_settings_getint")(settings(), name, &value);
        return value;
    }
    // The soundfont's number, or -1.
    int load(const std::string& soundFont) {
        synth_ = find<void* (*)(void*)>("new_fluid_synth")(settings());
        return find<int (*)(void*, const char*, int)>("fluid_synth_sfload")(synth_,
                                                                            soundFont.c_str(), 1);
    }
    bool selects(int soundFont, int bank, int program) {
        return find<int (*)(void*, int, int, int, int)>("fluid_synth_program_select")(
                   synth_, 0, soundFont, bank, program) == 0;
    }
    // The first `seconds` of a song, 16-bit stereo at 44.1 kHz.
    std::vector<std::int16_t> render(const std::string& song, double seconds) {
        player_ = find<void* (*)(void*)>("new_fluid_player")(synth_);
        find<int (*)(void*, const char*)>("fluid_player_add")(player_, song.c_str());
        find<int (*)(void*)>("fluid_player_play")(player_);
        const auto write =
            find<int (*)(void*, int, void*, int, int, void*, int, int)>("fluid_synth_write_s16");
        std::vector<std::int16_t> out(std::size_t(seconds * 44100) / 64 * 64 * 2);
        for (std::size_t at = 0; at < out.size(); at += 128)
            write(synth_, 64, &out[at], 0, 2, &out[at], 1, 2);
        return out;
    }

private:
    template <typename F>
    F find(const char* name) {
        return reinterpret_cast<F>(dlsym(module_, name));
    }
    void* settings() {
        if (!settings_) settings_ = find<void* (*)()>("new_fluid_settings")();
        return settings_;
    }

    void* module_;
    void* settings_ = nullptr;
    void* synth_ = nullptr;
    void* player_ = nullptr;
};

TEST(SynthSettings, EverySongGetsSixtyFourVoices) {
    Synth synth;
    ASSERT_TRUE(synth.ready()) << dlerror();
    EXPECT_EQ(synth.setting("synth.polyphony"), 64);
}

// The first of the build's list of Debian's soundfonts that is here: the one the tune's own
// soundfont was cut from.
std::string DebiansSoundFont() {
    std::string_view rest = VULMEK_DEBIAN_SOUNDFONTS;
    while (!rest.empty()) {
        const std::size_t end = std::min(rest.find(':'), rest.size());
        const std::string path(rest.substr(0, end));
        std::error_code error;
        if (fs::is_regular_file(path, error)) return path;
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    return {};
}

// The tune's own soundfont holds only its instruments, and plays it as the whole one does.
TEST(TunesSoundFont, PlaysTheTuneSampleForSampleAsTheWholeOne) {
    const std::string whole = DebiansSoundFont(), own = VULMEK_SOUND_DIR "/vulmek.sf2";
    ASSERT_NE(whole, "") << "install timgm6mb-soundfont";
    ASSERT_TRUE(fs::is_regular_file(own));
    EXPECT_LT(fs::file_size(own), fs::file_size(whole) / 4);
    Synth fromWhole, fromOwn;
    ASSERT_TRUE(fromWhole.ready() && fromOwn.ready());
    const int wholeId = fromWhole.load(whole), ownId = fromOwn.load(own);
    ASSERT_GE(wholeId, 0);
    ASSERT_GE(ownId, 0);
    // The tune's programs, and the ones each channel starts with.
    for (auto [bank, program] : {std::pair{0, 0}, {0, 4}, {0, 89}, {0, 32}, {128, 0}})
        EXPECT_TRUE(fromOwn.selects(ownId, bank, program)) << bank << ":" << program;
    for (auto [bank, program] : {std::pair{0, 1}, {0, 40}, {0, 127}, {128, 25}}) {
        EXPECT_TRUE(fromWhole.selects(wholeId, bank, program)) << bank << ":" << program;
        EXPECT_FALSE(fromOwn.selects(ownId, bank, program)) << bank << ":" << program;
    }
    const std::string tune = VULMEK_SOUND_DIR "/vulmek.mid";
    const auto expected = fromWhole.render(tune, 30), played = fromOwn.render(tune, 30);
    EXPECT_GT(*std::max_element(expected.begin(), expected.end()), 1000);
    EXPECT_TRUE(played == expected) << "the tune sounds otherwise";
}

}  // namespace
