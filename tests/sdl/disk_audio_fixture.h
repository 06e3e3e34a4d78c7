#pragma once
// The real music device and wave player over SDL_mixer in this process, run through SDL's
// disk audio driver.

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <vector>

#include "platform/sdl/sdl_sound.h"
#include "tests/disk_audio_folder.h"
#include "tests/raw_audio.h"

inline const fs::path SoundDir = VULMEK_SOUND_DIR;

// The device made over SDL_mixer in this process.
class DiskAudioTest : public DiskAudioFolderTest {
protected:
    DiskAudioTest() { device_ = CreateSdlSoundDevice(); }

    // Bytes of output per second, as the mixer was opened.
    static std::uintmax_t BytesPerSecond() {
        int frequency = 0, channels = 0;
        Uint16 format = 0;
        if (Mix_QuerySpec(&frequency, &format, &channels) != 1) return 0;
        return std::uintmax_t(frequency) * channels * SDL_AUDIO_BITSIZE(format) / 8;
    }
    // Waits until the driver has written `seconds` of output past `mark`.
    void LetSound(double seconds, std::uintmax_t mark = 0) {
        int frequency = 0, channels = 0;
        Uint16 format = 0;
        ASSERT_EQ(Mix_QuerySpec(&frequency, &format, &channels), 1) << "no audio output";
        ASSERT_EQ(format, AUDIO_S16SYS);
        AwaitWritten(mark + std::uintmax_t(seconds * double(BytesPerSecond())));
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
};
