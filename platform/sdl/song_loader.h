#pragma once
// Loads MIDI songs for SDL_mixer away from the calling thread. With FluidSynth every Mix_Music
// is a synthesiser of its own that reads the soundfont when it is made: tens of milliseconds
// that the window's thread cannot spare. And a song that has sounded cannot be taken back to
// its first note, so every rewind needs a freshly loaded one.

#include <SDL_mixer.h>

#include <future>
#include <memory>
#include <string>
#include <vector>

struct MusicFree {
    void operator()(Mix_Music* m) const { Mix_FreeMusic(m); }
};
using Song = std::unique_ptr<Mix_Music, MusicFree>;

// The bytes of a file that starts like a Standard MIDI File, or nothing when the file cannot
// be read or starts otherwise.
std::shared_ptr<const std::vector<char>> ReadMidiFile(const std::string& path);

// One song under way at a time. Needs the mixer's output open for as long as it lives;
// destroying it waits for the song under way.
class SongLoader {
public:
    // Starts loading a song from `midi`, after freeing `retired` there; what was under way
    // before is waited for and dropped.
    void request(std::shared_ptr<const std::vector<char>> midi, Song retired = {});
    // Whether a song has been asked for and not yet taken.
    bool pending() const { return next_.valid(); }
    // The song last asked for, waiting for it if need be; null when nothing was asked for or
    // the bytes would not load.
    Song take();

private:
    std::future<Song> next_;
};
