/*
 * These tests send text commands to a MusicDeviceState and judge it by three things: the returned
 * code, the text of the mode answer and the calls that reached a fake player. The parser is also
 * tested alone, as the device's view of a text depends on which verb and path come out of it. Each
 * fixture test gets a fresh player and a closed device, so a test that needs a song has to call
 * Open first. The fake's log and its sounding flag are the shared state: the device changes them
 * through the player interface, and tests may set the flag themselves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/music_commands.h"

namespace {

// A player that writes down what the device asked of it; `sounding` is what a test says.
class FakePlayer : public MusicPlayer {
public:
    // Calls are kept in order. A command that the device answers without using the player leaves
    // no entry, which is how a repeated stop or play is shown to do nothing.
    std::vector<std::string> calls;
    bool isSounding = false;
    // Set this before the open to make loading fail; the attempt is logged in either case.
    MusicError loadResult = MusicOk;

    // Loading does not touch isSounding, so a newly opened song reads as stopped.
    MusicError load(const std::string& path) override {
        calls.push_back("load " + path);
        return loadResult;
    }
    void startFromBeginning() override { record("start", true); }
    void pause() override { record("pause", false); }
    void resume() override { record("resume", true); }
    void halt() override { record("halt", false); }
    bool sounding() const override { return isSounding; }
    void unload() override { record("unload", false); }

private:
    // The flag changes at once with the call, so the next mode query already sees it.
    void record(const char* call, bool nowSounding) {
        calls.push_back(call);
        isSounding = nowSounding;
    }
};

class MusicDeviceTest : public ::testing::Test {
protected:
    // The player must be declared before the device, because members are constructed in
    // declaration order and the device is given the player.
    FakePlayer player;
    MusicDeviceState device{player};

    // No answer buffer is passed, so only the code comes back: 0 for success, anything else for
    // failure.
    int Send(const std::string& text) { return device.send(text, nullptr, 0); }
    std::string Mode() {
        // The 80 blanks must be gone afterwards: comparing with "stopped" succeeds only if the
        // device also shortens the string.
        std::string answer(80, ' ');
        // EXPECT is needed here, since ASSERT cannot be used in a function that returns a value.
        EXPECT_EQ(device.send("status bgm mode", &answer, 80), 0);
        return answer;
    }
    // A failed ASSERT leaves only this helper; the calling test runs on.
    void Open() { ASSERT_EQ(Send("open \"/game/vulmek.mid\" type sequencer alias bgm"), 0); }
};

}  // namespace

// Blanks between words may be repeated, but those inside quotes belong to the path and are kept as
// they are. Without quotes the path is a single word.
TEST(MusicCommandParser, ReadsTheSixCommandTextsAndThePathBetweenQuotes) {
    struct Case {
        const char* text;
        MusicVerb verb;
        const char* path;
    };
    const Case cases[] = {
        {"open \"/game/vulmek.mid\" type sequencer alias bgm", MusicVerb::Open, "/game/vulmek.mid"},
        {"open \"/home/a b/My  Games/vulmek.mid\" type sequencer alias bgm", MusicVerb::Open,
         "/home/a b/My  Games/vulmek.mid"},
        {"open /game/vulmek.mid type sequencer alias bgm", MusicVerb::Open, "/game/vulmek.mid"},
        {"play bgm", MusicVerb::Play, ""},
        {"stop bgm", MusicVerb::Stop, ""},
        {"seek bgm to start", MusicVerb::SeekToStart, ""},
        {"status bgm mode", MusicVerb::StatusMode, ""},
        {"close bgm", MusicVerb::Close, ""},
        {"  play   bgm ", MusicVerb::Play, ""},
    };
    for (const Case& c : cases) {
        const auto command = ParseMusicCommand(c.text);
        // ASSERT stops the test before an empty result is dereferenced below.
        ASSERT_TRUE(command) << c.text;
        EXPECT_EQ(command->verb, c.verb) << c.text;
        EXPECT_EQ(command->path, c.path) << c.text;
    }
}

TEST(MusicCommandParser, RejectsEveryOtherText) {
    for (const char* text : {
             "", "play", "play bgm now", "play music", "PLAY BGM", "pause bgm", "seek bgm",
             "seek bgm to end", "status bgm", "status bgm position", "close", "close all",
             "open \"/game/vulmek.mid type sequencer alias bgm",  // quote left open
             "open \"\" type sequencer alias bgm",                // no path
             "open \"/game/vulmek.mid\" type waveaudio alias bgm",
             "open \"/game/vulmek.mid\" type sequencer alias music",
             "open \"/game/vulmek.mid\" type sequencer",
             "open /home/a b/vulmek.mid type sequencer alias bgm",  // blanks need the quotes
         }) {
        EXPECT_FALSE(ParseMusicCommand(text)) << '"' << text << '"';
    }
}

TEST_F(MusicDeviceTest, UnknownTextsFailWithoutReachingThePlayer) {
    Open();
    // Drops the load entry, so the final check covers the two rejected texts alone.
    player.calls.clear();
    EXPECT_NE(Send("pause bgm"), 0);
    EXPECT_NE(Send("play"), 0);
    EXPECT_TRUE(player.calls.empty());
}

TEST_F(MusicDeviceTest, EveryCommandBeforeTheOpenFails) {
    for (const char* text : {"play bgm", "stop bgm", "seek bgm to start", "close bgm"}) {
        EXPECT_NE(Send(text), 0) << text;
    }
    std::string answer(80, ' ');
    EXPECT_NE(device.send("status bgm mode", &answer, 80), 0);
    // A failed query leaves the caller's buffer as it was.
    EXPECT_EQ(answer, std::string(80, ' '));
    EXPECT_TRUE(player.calls.empty());
}

TEST_F(MusicDeviceTest, AFileThePlayerCannotLoadLeavesTheDeviceClosed) {
    player.loadResult = MusicCannotOpenFile;
    // The player's own error code is handed back unchanged, and the later open is not refused as a
    // second one.
    EXPECT_EQ(Send("open \"/game/vulmek.mid\" type sequencer alias bgm"), MusicCannotOpenFile);
    EXPECT_NE(Send("play bgm"), 0);
    player.loadResult = MusicOk;
    Open();
    EXPECT_EQ(Send("play bgm"), 0);
}

TEST_F(MusicDeviceTest, ASecondOpenFailsWhileTheFirstHolds) {
    Open();
    EXPECT_NE(Send("open \"/other/vulmek.mid\" type sequencer alias bgm"), 0);
    // One entry means the second open was refused before the player was asked to load anything.
    EXPECT_EQ(player.calls, std::vector<std::string>{"load /game/vulmek.mid"});
}

TEST_F(MusicDeviceTest, AfterTheCloseEveryCommandFailsUntilTheNextOpen) {
    Open();
    EXPECT_EQ(Send("play bgm"), 0);
    EXPECT_EQ(Send("close bgm"), 0);
    EXPECT_EQ(player.calls.back(), "unload");
    std::string answer(80, ' ');
    EXPECT_NE(device.send("status bgm mode", &answer, 80), 0);
    EXPECT_NE(Send("play bgm"), 0);
    EXPECT_NE(Send("close bgm"), 0);
    Open();
    // The earlier play does not carry over into the new opening.
    EXPECT_EQ(Mode(), "stopped");
}

TEST_F(MusicDeviceTest, StopKeepsThePositionAndPlayGoesOnFromThere) {
    Open();
    EXPECT_EQ(Mode(), "stopped");
    Send("play bgm");
    EXPECT_EQ(Mode(), "playing");
    Send("stop bgm");
    EXPECT_EQ(Mode(), "stopped");
    Send("stop bgm");
    Send("play bgm");
    EXPECT_EQ(Mode(), "playing");
    Send("play bgm");
    // Six commands after the open leave three entries: the second stop and the last play change
    // nothing, and the play after a stop resumes instead of starting.
    EXPECT_EQ(player.calls,
              (std::vector<std::string>{"load /game/vulmek.mid", "start", "pause", "resume"}));
}

TEST_F(MusicDeviceTest, SeekToStartHaltsAndTheNextPlayBeginsAgain) {
    Open();
    Send("play bgm");
    Send("stop bgm");
    Send("seek bgm to start");
    EXPECT_EQ(Mode(), "stopped");
    Send("play bgm");
    Send("seek bgm to start");
    EXPECT_EQ(Mode(), "stopped");
    Send("play bgm");
    EXPECT_EQ(Mode(), "playing");
    // Seeking halts the player both from a pause and in the middle of playing, and the play after
    // it is a start, not a resume.
    EXPECT_EQ(player.calls, (std::vector<std::string>{"load /game/vulmek.mid", "start", "pause",
                                                      "halt", "start", "halt", "start"}));
}

TEST_F(MusicDeviceTest, ASongThatHasEndedIsStoppedUntilItIsSoughtBackToTheStart) {
    Open();
    Send("play bgm");
    player.isSounding = false;  // played to its end
    EXPECT_EQ(Mode(), "stopped");
    // Had this reached start or resume, the fake would sound again and the mode would be
    // "playing".
    Send("play bgm");
    EXPECT_EQ(Mode(), "stopped");
    Send("seek bgm to start");
    Send("play bgm");
    EXPECT_EQ(Mode(), "playing");
}

TEST_F(MusicDeviceTest, TheModeAnswerIsCutToTheCapacity) {
    Open();
    Send("play bgm");
    std::string answer(80, ' ');
    EXPECT_EQ(device.send("status bgm mode", &answer, 5), 0);
    // A capacity of 5 yields four characters of "playing", as one place is kept back for the end
    // of the text.
    EXPECT_EQ(answer, "play");
    // A query without a buffer still succeeds.
    EXPECT_EQ(device.send("status bgm mode", nullptr, 0), 0);
}
