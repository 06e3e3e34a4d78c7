/*
 * Checks what the sound code sends to the music device, which waves it plays and whether Timer3
 * keeps running, by comparing recordings instead of listening. Each test sets session.soundOff,
 * the game state or the timer as it needs, then calls ControlSound, clicks a menu item or advances
 * the clock, and reads the recordings in hp. In soundOff, 1 switches the effects off and 2 the
 * music, and 3 is both. Recorded texts pile up until they are cleared, so a test clears them after
 * its setup and before the step it wants to judge.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/sound.h"
#include "tests/game_fixture.h"

namespace {

using Texts = std::vector<std::string>;

// These are whole expected recordings. They are compared as vectors, so an extra, missing or
// reordered text fails as well.
const Texts None{};
const Texts Play{"play bgm"};
const Texts Stop{"stop bgm"};
const Texts Seek{"seek bgm to start"};
const Texts Status{"status bgm mode"};
// A keep-alive asks first and only then rewinds and plays; when the answer needs no restart, the
// recording ends after the query, as in Status.
const Texts Restart{"status bgm mode", "seek bgm to start", "play bgm"};

// Kept means that the timer stays as it was before the command, whether on or off.
enum class TimerAfter { On, Off, Kept };

class SoundTest : public GameTest {};

}  // namespace

TEST_F(SoundTest, EachCommandSendsItsTextsPlaysItsWaveAndSetsTheKeepAlive) {
    struct Case {
        std::int16_t soundOff, cmd;
        Texts sent;
        Texts waves;
        TimerAfter timer;
    };
    // Four values of soundOff times nine commands. The codes 7 and -1 stand for no command and
    // must leave everything alone.
    const Case cases[] = {
        // everything on
        {0, SoundBgmPlay, Play, {}, TimerAfter::On},
        {0, SoundBgmStop, Stop, {}, TimerAfter::Off},
        {0, SoundBgmRewind, Seek, {}, TimerAfter::Off},
        {0, SoundBgmKeepAlive, Restart, {}, TimerAfter::Kept},
        {0, SoundRotate, None, {"rotation.wav"}, TimerAfter::Kept},
        {0, SoundLand, None, {"land_on1.wav"}, TimerAfter::Kept},
        {0, SoundLandAfterClear, None, {"land_on2.wav"}, TimerAfter::Kept},
        {0, 7, None, {}, TimerAfter::Kept},
        {0, -1, None, {}, TimerAfter::Kept},
        // effects off: the music as before
        {1, SoundBgmPlay, Play, {}, TimerAfter::On},
        {1, SoundBgmStop, Stop, {}, TimerAfter::Off},
        {1, SoundBgmRewind, Seek, {}, TimerAfter::Off},
        {1, SoundBgmKeepAlive, Restart, {}, TimerAfter::Kept},
        {1, SoundRotate, None, {}, TimerAfter::Kept},
        {1, SoundLand, None, {}, TimerAfter::Kept},
        {1, SoundLandAfterClear, None, {}, TimerAfter::Kept},
        {1, 7, None, {}, TimerAfter::Kept},
        {1, -1, None, {}, TimerAfter::Kept},
        // music off: only the rewind still acts
        {2, SoundBgmPlay, None, {}, TimerAfter::Kept},
        {2, SoundBgmStop, None, {}, TimerAfter::Kept},
        {2, SoundBgmRewind, Seek, {}, TimerAfter::Off},
        {2, SoundBgmKeepAlive, None, {}, TimerAfter::Kept},
        {2, SoundRotate, None, {"rotation.wav"}, TimerAfter::Kept},
        {2, SoundLand, None, {"land_on1.wav"}, TimerAfter::Kept},
        {2, SoundLandAfterClear, None, {"land_on2.wav"}, TimerAfter::Kept},
        {2, 7, None, {}, TimerAfter::Kept},
        {2, -1, None, {}, TimerAfter::Kept},
        // both off
        {3, SoundBgmPlay, None, {}, TimerAfter::Kept},
        {3, SoundBgmStop, None, {}, TimerAfter::Kept},
        {3, SoundBgmRewind, Seek, {}, TimerAfter::Off},
        {3, SoundBgmKeepAlive, None, {}, TimerAfter::Kept},
        {3, SoundRotate, None, {}, TimerAfter::Kept},
        {3, SoundLand, None, {}, TimerAfter::Kept},
        {3, SoundLandAfterClear, None, {}, TimerAfter::Kept},
        {3, 7, None, {}, TimerAfter::Kept},
        {3, -1, None, {}, TimerAfter::Kept},
    };
    // The music has played to its end, so a keep-alive that asks restarts it.
    hp.statusReply = "stopped";
    for (const Case& c : cases) {
        // Both starting states are needed: from one alone, a timer left as it was would look the
        // same as one set to that value.
        for (bool timerBefore : {false, true}) {
            SCOPED_TRACE("soundOff " + std::to_string(c.soundOff) + ", command " +
                         std::to_string(c.cmd) + ", Timer3 " + (timerBefore ? "on" : "off"));
            session.soundOff = c.soundOff;
            f.Timer3.setEnabled(timerBefore);
            // All 72 passes share one fixture, so without clearing, each would also see the texts
            // and waves of those before it.
            hp.mciCommands.clear();
            hp.wavesPlayed.clear();
            hp.waveFlags.clear();

            ControlSound(c.cmd);

            EXPECT_EQ(hp.mciCommands, c.sent);
            EXPECT_EQ(EffectsPlayed(), c.waves);
            // rfind with position 0 returns 0 only if the path starts with /game/. The table holds
            // bare file names, so the folder is checked here.
            for (const std::string& path : hp.wavesPlayed)
                EXPECT_EQ(path.rfind("/game/", 0), 0u);
            // SND_ASYNC lets the game go on while the wave sounds, and SND_NODEFAULT keeps Windows
            // from playing its default sound when the file is not found.
            for (int flags : hp.waveFlags)
                EXPECT_EQ(flags, SND_ASYNC | SND_NODEFAULT);
            const bool timerAfter =
                c.timer == TimerAfter::Kept ? timerBefore : c.timer == TimerAfter::On;
            EXPECT_EQ(f.Timer3.enabled(), timerAfter);
            // A command obeys the switches but must not change them; the menu items do that.
            EXPECT_EQ(session.soundOff, c.soundOff);
        }
    }
}

TEST_F(SoundTest, TheKeepAliveRestartsTheMusicUnlessItsModeBeginsWithPlaying) {
    struct Case {
        const char* answer;
        // The result of the query: 0 is success, and any other value makes the reply count for
        // nothing, even "stopped".
        int code;
        Texts sent;
    };
    const Case cases[] = {
        {"playing", 0, Status},
        {"playing and more", 0, Status},  // only the first seven characters count
        {"stopped", 0, Restart},
        {"PLAYING", 0, Restart},  // with case
        {"play", 0, Restart},     // a shorter word
        {"", 0, Restart},
        {"playinG", 0, Restart},
        {"playing", 263, Status},  // the query failed: nothing is restarted
        {"stopped", 1, Status},
    };
    for (const Case& c : cases) {
        // Only values with the music on are tried, because with it off the keep-alive does not
        // even ask.
        for (std::int16_t soundOff : {0, 1}) {
            for (bool timerBefore : {false, true}) {
                SCOPED_TRACE(std::string("answer \"") + c.answer + "\", code " +
                             std::to_string(c.code) + ", soundOff " + std::to_string(soundOff));
                session.soundOff = soundOff;
                f.Timer3.setEnabled(timerBefore);
                hp.mciCommands.clear();
                // Only the status query gets the prepared reply and code; the seek and play that
                // may follow succeed with 0. The lambda holds c by reference and is set anew in
                // each pass.
                hp.mciAnswer = [&c](const std::string& command, std::string& reply) {
                    if (command != "status bgm mode") return 0;
                    reply = c.answer;
                    return c.code;
                };
                ControlSound(SoundBgmKeepAlive);
                EXPECT_EQ(hp.mciCommands, c.sent);
                EXPECT_EQ(f.Timer3.enabled(), timerBefore);
                EXPECT_TRUE(hp.wavesPlayed.empty());
            }
        }
    }
}

TEST_F(SoundTest, Timer3AsksEveryHalfSecondAndRestartsTheMusicOnceItHasEnded) {
    ControlSound(SoundBgmPlay);
    EXPECT_EQ(hp.mciCommands, Play);
    // One millisecond short of the interval nothing has been asked yet; the next one completes the
    // 500.
    hp.advance(499);
    EXPECT_EQ(hp.mciCommands, Play);
    hp.advance(1);
    // The query went out alone, so the music still counted as playing. The earlier play is in the
    // list because nothing was cleared in between.
    EXPECT_EQ(hp.mciCommands, (Texts{"play bgm", "status bgm mode"}));
    hp.statusReply = "stopped";
    hp.mciCommands.clear();
    hp.advance(500);
    EXPECT_EQ(hp.mciCommands, Restart);
    ControlSound(SoundBgmStop);
    hp.mciCommands.clear();
    // Long enough for ten intervals, so a timer that was still running would show up.
    hp.advance(5000);
    EXPECT_TRUE(hp.mciCommands.empty());
}

TEST_F(SoundTest, TheBgmMenuTwiceDuringPlayRewindsThenStartsFromTheBeginning) {
    for (std::int16_t soundOff : {0, 1}) {
        SCOPED_TRACE("soundOff " + std::to_string(soundOff));
        session.gameState = GamePlaying;
        session.soundOff = soundOff;
        f.snd_MIDI.setChecked(true);
        // Starting the music turns Timer3 on, which gives the first click something to turn off.
        ControlSound(SoundBgmPlay);
        hp.mciCommands.clear();

        f.snd_MIDI.click();
        EXPECT_EQ(hp.mciCommands, Seek);
        // Adding 2 sets the music bit and leaves the effects bit alone: 0 becomes 2 and 1 becomes
        // 3.
        EXPECT_EQ(session.soundOff, soundOff + 2);
        EXPECT_FALSE(f.snd_MIDI.checked());
        EXPECT_FALSE(f.Timer3.enabled());

        f.snd_MIDI.click();
        // The list still holds the seek of the first click, so the second one sent only the play.
        // That starts from the beginning because the rewind has already been done.
        EXPECT_EQ(hp.mciCommands, (Texts{"seek bgm to start", "play bgm"}));
        EXPECT_EQ(session.soundOff, soundOff);
        EXPECT_TRUE(f.snd_MIDI.checked());
        EXPECT_TRUE(f.Timer3.enabled());
        EXPECT_TRUE(hp.wavesPlayed.empty());
    }
}

TEST_F(SoundTest, TheBgmMenuTwiceDuringAPauseOnlySetsTheCheckMarkAgain) {
    for (std::int16_t state : {GamePaused, GameIdle}) {
        SCOPED_TRACE("gameState " + std::to_string(state));
        session.gameState = state;
        session.soundOff = 0;
        f.snd_MIDI.setChecked(true);
        // Puts the timer in the off state that the clicks must leave alone.
        ControlSound(SoundBgmStop);
        hp.mciCommands.clear();

        f.snd_MIDI.click();
        f.snd_MIDI.click();
        // One seek for two clicks: switching off rewinds in this state too, but switching on again
        // sends nothing while the game is not being played.
        EXPECT_EQ(hp.mciCommands, Seek);
        EXPECT_EQ(session.soundOff, 0);
        EXPECT_TRUE(f.snd_MIDI.checked());
        EXPECT_FALSE(f.Timer3.enabled());
    }
}

TEST_F(SoundTest, TheEffectsMenuTogglesTheEffectsBitAndNeverTouchesTheMusic) {
    struct Case {
        std::int16_t before, after;
        bool checked;
    };
    // Each row flips the lowest bit and keeps the music bit, as in 2 to 3. The mark is set when
    // the result is even, that is, when the effects are on.
    const Case cases[] = {{0, 1, false}, {1, 0, true}, {2, 3, false}, {3, 2, true}};
    for (const Case& c : cases) {
        for (bool timerBefore : {false, true}) {
            SCOPED_TRACE("soundOff " + std::to_string(c.before));
            session.gameState = GamePlaying;
            session.soundOff = c.before;
            // The mark starts opposite to the expected one, so only the click can make it right.
            f.snd_wave.setChecked(!c.checked);
            f.Timer3.setEnabled(timerBefore);
            f.snd_wave.click();
            EXPECT_EQ(session.soundOff, c.after);
            EXPECT_EQ(f.snd_wave.checked(), c.checked);
            EXPECT_EQ(f.Timer3.enabled(), timerBefore);
            // Nothing is cleared between the passes, so this covers all the clicks so far.
            EXPECT_TRUE(hp.mciCommands.empty());
            EXPECT_TRUE(hp.wavesPlayed.empty());
        }
    }
}

TEST_F(SoundTest, TheMusicDeviceOpensTheFileBetweenQuotesAndClosesByItsAlias) {
    // The space in the folder name is the point: without quotes the device would take the path to
    // end at "My". The path ends with a slash because the file name is put straight after it.
    session.appPath = "/home/player/My Games/VULMEK/";
    EXPECT_EQ(MusicOpenCommand(),
              "open \"/home/player/My Games/VULMEK/vulmek.mid\" type sequencer alias bgm");
    OpenMusicDevice();
    CloseMusicDevice();
    // Closing needs no path, since the open command gave the device the alias bgm.
    EXPECT_EQ(hp.mciCommands, (Texts{MusicOpenCommand(), "close bgm"}));
}
