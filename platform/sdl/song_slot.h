#pragma once
// The one song SDL_mixer plays, for MIDI through FluidSynth. Every Mix_Music there is a
// synthesiser of its own that reads the whole soundfont when it is made: tens of milliseconds
// that the window's thread cannot spare, and some 9 MB. And a song that has sounded goes on
// from where it halted whatever SDL_mixer is told; only a new one starts at its first note.
// So a halted song that has sounded is replaced, on a thread of its own, and a start that comes
// before the new song is ready happens as soon as it is.

#include <SDL_mixer.h>

#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// The bytes of a file that starts like a Standard MIDI File, or nothing when the file cannot
// be read or starts otherwise.
std::shared_ptr<const std::vector<char>> ReadMidiFile(const std::string& path);

// Needs the mixer's output open for as long as it lives. All calls come from one thread.
class SongSlot {
public:
    // Starts making the song at once.
    explicit SongSlot(std::shared_ptr<const std::vector<char>> midi);
    // Halts the song, waiting for one still being made.
    ~SongSlot();
    SongSlot(const SongSlot&) = delete;
    SongSlot& operator=(const SongSlot&) = delete;

    // From the first note, now or as soon as the song is made.
    void start();
    // Halts; the next start begins at the first note again.
    void halt();
    void pause();
    void resume();
    // Under way or about to start, and not paused; false once the song has played to its end,
    // and always when it could not be made.
    bool sounding() const;
    // Returns once the song being made, if any, is ready or has failed.
    void awaitMade() const;

private:
    struct MusicFree {
        void operator()(Mix_Music* m) const { Mix_FreeMusic(m); }
    };
    using Song = std::unique_ptr<Mix_Music, MusicFree>;

    // Makes a fresh song, after freeing the used one, on a thread of its own.
    void remake(Song used);
    void made(Song fresh);
    void play();  // with mutex_ held

    const std::shared_ptr<const std::vector<char>> midi_;
    mutable std::mutex mutex_;  // between this thread and the one making the song
    Song song_;                 // null while one is being made, or when it could not be
    bool used_ = false;         // song_ has sounded
    bool startWanted_ = false;  // start as soon as the song is made
    bool pausedUnstarted_ = false;
    bool broken_ = false;  // the bytes do not make a song
    std::future<void> making_;
};
