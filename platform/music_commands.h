#pragma once
// The music device's command language, apart from any audio library: the parser for the few
// command texts the game sends, and the device's state (open, position, mode) driving a
// player that only knows how to start, pause, resume and halt one song.
//
//   open "<path>" type sequencer alias bgm    play bgm     stop bgm
//   seek bgm to start                         status bgm mode   (answers "playing" or "stopped")
//   close bgm
//
// Keywords are lower case and separated by blanks; the path may hold blanks inside its quotes.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

enum class MusicVerb { Open, Play, Stop, SeekToStart, StatusMode, Close };

struct MusicCommand {
    MusicVerb verb;
    std::string path;  // only for Open
};

// The command a text names, or nothing when the text is not one of the forms above.
std::optional<MusicCommand> ParseMusicCommand(const std::string& text);

// The length of a Standard MIDI File's header chunk, the least a song can be.
inline constexpr std::size_t MidiHeaderBytes = 14;
// What the device asks of a file before it takes it as a song: it starts like a Standard MIDI
// File. `head` is its first bytes, at least MidiHeaderBytes of them when there are so many.
inline bool StartsLikeMidi(std::string_view head) {
    return head.size() >= MidiHeaderBytes && head.substr(0, 4) == "MThd";
}

// Answers of MusicDeviceState::send; only 0 means success.
enum MusicError : int {
    MusicOk = 0,
    MusicUnknownCommand = 261,  // not one of the command texts
    MusicNotOpen = 263,         // a command for "bgm" while nothing is open under that alias
    MusicNoDevice = 266,        // no audio output or no soundfont to play the file with
    MusicCannotOpenFile = 275,  // missing or unreadable file
    MusicAliasInUse = 289,      // a second open while "bgm" is open
};

// What the audio library does for the device. One song at a time.
class MusicPlayer {
public:
    virtual ~MusicPlayer() = default;
    // Loads the file, while no other song is loaded; MusicOk or the reason it cannot.
    virtual MusicError load(const std::string& path) = 0;
    virtual void startFromBeginning() = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    // Halts and forgets the position.
    virtual void halt() = 0;
    // True while the song is under way and not paused; false once it has played to its end.
    virtual bool sounding() const = 0;
    virtual void unload() = 0;
};

// The device's side of the commands. The player keeps no mode of its own that we trust: a
// paused song, for instance, still counts as playing in SDL_mixer.
class MusicDeviceState {
public:
    explicit MusicDeviceState(MusicPlayer& player) : player_(player) {}

    // One command text; the status query writes at most capacity - 1 characters into answer.
    int send(const std::string& text, std::string* answer, int capacity);

private:
    enum class Position { AtStart, Paused, Playing, AtEnd };

    int open(const std::string& path);
    void play();
    void stop();
    std::string mode();

    MusicPlayer& player_;
    bool open_ = false;
    Position position_ = Position::AtStart;
};
