/*
 * Turns a command text into a verb and carries it out on the one song a player can hold. send
 * parses the text, passes an open on with its path, and refuses each other verb until a song is
 * open. play, stop and mode then move position_ among its four values. Nothing tells the device
 * that a song has ended: stop and mode find out by asking the player, and only while position_
 * says Playing.
 */
#include "platform/music_commands.h"

#include <algorithm>
#include <vector>

namespace {

// Splits at runs of blanks; a double-quoted part is one word, blanks and all. Nothing when a
// quote is left open.
std::optional<std::vector<std::string>> SplitWords(const std::string& text) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ') {
            ++i;
        } else if (text[i] == '"') {
            const std::size_t close = text.find('"', i + 1);
            if (close == std::string::npos) return std::nullopt;
            // With the quotes at 5 and 13, substr(6, 7) takes the seven characters between them.
            // An empty pair gives an empty word, which the parser refuses as a path.
            words.push_back(text.substr(i + 1, close - i - 1));
            i = close + 1;
        } else {
            // find gives npos for the last word; min turns that into the end of the text.
            const std::size_t end = std::min(text.find(' ', i), text.size());
            words.push_back(text.substr(i, end - i));
            i = end;
        }
    }
    return words;
}

using Words = std::vector<std::string>;

}  // namespace

std::optional<MusicCommand> ParseMusicCommand(const std::string& text) {
    const auto words = SplitWords(text);
    if (!words) return std::nullopt;
    const Words& w = *words;
    // The size test must come first, as the indexing and w.begin() + 2 rely on it.
    if (w.size() == 6 && w[0] == "open" && !w[1].empty() &&
        Words(w.begin() + 2, w.end()) == Words{"type", "sequencer", "alias", "bgm"}) {
        return MusicCommand{MusicVerb::Open, w[1]};
    }
    if (w == Words{"play", "bgm"}) return MusicCommand{MusicVerb::Play, {}};
    if (w == Words{"stop", "bgm"}) return MusicCommand{MusicVerb::Stop, {}};
    if (w == Words{"seek", "bgm", "to", "start"}) return MusicCommand{MusicVerb::SeekToStart, {}};
    if (w == Words{"status", "bgm", "mode"}) return MusicCommand{MusicVerb::StatusMode, {}};
    if (w == Words{"close", "bgm"}) return MusicCommand{MusicVerb::Close, {}};
    return std::nullopt;
}

int MusicDeviceState::send(const std::string& text, std::string* answer, int capacity) {
    const auto command = ParseMusicCommand(text);
    if (!command) return MusicUnknownCommand;
    if (command->verb == MusicVerb::Open) return open(command->path);
    if (!open_) return MusicNotOpen;
    switch (command->verb) {
        case MusicVerb::Play:
            play();
            break;
        case MusicVerb::Stop:
            stop();
            break;
        case MusicVerb::SeekToStart:
            // The song stays loaded but falls silent, and the next play starts it afresh instead
            // of resuming.
            player_.halt();
            position_ = Position::AtStart;
            break;
        case MusicVerb::StatusMode:
            // A capacity of 5 yields "play", leaving one place for a terminator.
            if (answer && capacity > 0) *answer = mode().substr(0, std::size_t(capacity - 1));
            break;
        case MusicVerb::Close:
            player_.unload();
            // position_ keeps its old value here; the next successful open resets it.
            open_ = false;
            break;
        case MusicVerb::Open:
            break;
    }
    return MusicOk;
}

int MusicDeviceState::open(const std::string& path) {
    // Tested before load, which may be called only while no other song is loaded. A failed load
    // changes no state.
    if (open_) return MusicAliasInUse;
    const MusicError loaded = player_.load(path);
    if (loaded != MusicOk) return loaded;
    open_ = true;
    position_ = Position::AtStart;
    return MusicOk;
}

void MusicDeviceState::play() {
    // A song that has played to its end stays there until it is sought back to the start.
    switch (position_) {
        case Position::AtStart:
            player_.startFromBeginning();
            break;
        case Position::Paused:
            player_.resume();
            break;
        case Position::Playing:
        case Position::AtEnd:
            return;
    }
    position_ = Position::Playing;
}

void MusicDeviceState::stop() {
    if (position_ != Position::Playing) return;
    // A song that ran out is marked AtEnd, not Paused, so that a later play does not try to resume
    // it.
    if (!player_.sounding()) {
        position_ = Position::AtEnd;
        return;
    }
    player_.pause();
    position_ = Position::Paused;
}

std::string MusicDeviceState::mode() {
    if (position_ == Position::Playing && !player_.sounding()) position_ = Position::AtEnd;
    return position_ == Position::Playing ? "playing" : "stopped";
}
