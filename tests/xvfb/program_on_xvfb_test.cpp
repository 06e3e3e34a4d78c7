// The game's own executable on a private X server, driven through XTEST as a player would,
// with a private settings folder and a private program folder (the slot files live there).
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <memory>

#include "engine/game_session.h"
#include "records/save_slots.h"
#include "tests/raw_audio.h"
#include "tests/xvfb/x_session.h"

namespace {

const char* const ProgramFiles[] = {"vulmek.mid", "rotation.wav", "land_on1.wav", "land_on2.wav",
                                     "vulmek_sound.so", "vulmek.sf2"};

enum class State { Idle, Playing, Paused, ResetQuestion, HelpWindow, QuitQuestion, SpaceHeld };

class ProgramOnXvfb : public ::testing::Test {
protected:
    void SetUp() override {
        if (!XvfbInstalled()) GTEST_SKIP() << "Xvfb is not installed";
        ASSERT_TRUE(server.running()) << "Xvfb did not start";
        x = std::make_unique<XClient>(server.display());
        ASSERT_TRUE(x->ready()) << "no XTEST on the private server";
        ASSERT_TRUE(QFile::copy(VULMEK_EXECUTABLE, program()));
        for (const char* name : ProgramFiles) {
            ASSERT_TRUE(QFile::copy(QString(VULMEK_SOUND_DIR) + "/" + name, folder.filePath(name)));
        }
    }

    void TearDown() override {
        if (game.state() != QProcess::NotRunning) {
            game.kill();
            game.waitForFinished(10000);
        }
    }

    QString program() const { return folder.filePath("vulmek"); }

    // Starts the program and waits until its main window is on the screen with the focus.
    // With the disk audio driver the music goes to a file in the program folder.
    bool start(const QString& audioDriver = "dummy") {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", server.display());
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("XDG_CONFIG_HOME", config.path());
        env.insert("XDG_RUNTIME_DIR", runtime.path());
        env.insert("SDL_AUDIODRIVER", audioDriver);
        env.insert("SDL_DISKAUDIOFILE", folder.filePath("sound.raw"));
        game.setProcessEnvironment(env);
        game.start(program(), {});
        if (!game.waitForStarted(10000)) return false;
        const bool shown = WaitFor(
            [this] {
                const auto windows = x->shownWindows("VULMEK");
                if (windows.size() != 1) return false;
                mainWindow = windows.front();
                return x->focus() == mainWindow;
            },
            20000);
        if (!shown) return false;
        startSize = x->sizeOf(mainWindow);
        return true;
    }

    // F6 makes the window larger; the option "size" 1 is then what the close must store.
    bool growWindow() {
        x->tap("F6");
        return WaitFor([this] { return x->sizeOf(mainWindow).first > startSize.first; }, 10000);
    }

    // Opens the game menu, goes `entriesDown` entries down to a menu of the five slots and
    // chooses its first slot.
    void chooseFirstSlot(int entriesDown) {
        x->tapWithAlt("g");
        QThread::msleep(300);
        for (int i = 0; i < entriesDown; ++i)
            x->tap("Down");
        x->tap("Right");
        QThread::msleep(300);
        x->tap("Return");
    }

    // Message boxes carry the application's title, as the main window does.
    std::vector<XWindowId> boxes() const {
        std::vector<XWindowId> found;
        for (XWindowId w : x->shownWindows("VULMEK"))
            if (w != mainWindow) found.push_back(w);
        return found;
    }
    // One box on the screen, with the keyboard focus: a key that came before the focus would go
    // to the main window, which takes no input while the box is open.
    bool waitForBox(XWindowId other = 0) {
        return WaitFor(
            [this, other] {
                const auto shown = boxes();
                return shown.size() == 1 && shown.front() != other && x->focus() == shown.front();
            },
            10000);
    }

    bool driveTo(State state) {
        // Keys reach the program in order; a state that shows nothing gets a moment to settle.
        auto settle = [] {
            QThread::msleep(300);
            return true;
        };
        switch (state) {
            case State::Idle:
                return true;
            case State::Playing:
                x->tap("F1");
                return settle();
            case State::Paused:
                x->tap("F1");
                x->tap("F1");
                return settle();
            case State::ResetQuestion:
                x->tap("F1");
                x->tap("F2");
                return waitForBox();
            case State::HelpWindow:
                x->tapWithAlt("h");
                QThread::msleep(300);
                x->tap("Return");  // the first entry: the contents
                return WaitFor([this] { return !x->shownWindows("VULMEKのヘルプ").empty(); },
                               10000);
            case State::QuitQuestion:
                x->tap("F1");
                settle();
                x->askToClose(mainWindow);
                return waitForBox();
            case State::SpaceHeld:
                // A double press starts the fast drop; Space stays held until the end.
                x->tap("F1");
                settle();
                x->tap("space");
                x->press("space");
                return true;
        }
        return false;
    }

    // Sends the signal; the milliseconds until the program had exited, -1 after 10 s.
    qint64 endWith(int signal) {
        QElapsedTimer clock;
        clock.start();
        ::kill(pid_t(game.processId()), signal);
        if (!game.waitForFinished(10000)) return -1;
        return clock.elapsed();
    }

    // Sends the signal; the program must end normally within a second, its options stored
    // (window size 1, music on, and the block types given).
    void expectEndedWithOptionsStored(int signal, const char* blockTypes) {
        const qint64 ms = endWith(signal);
        RecordProperty("exit_ms", int(ms));
        ASSERT_GE(ms, 0) << "still running 10 s after the signal";
        EXPECT_EQ(game.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(game.exitCode(), 0);
        EXPECT_LT(ms, 1000);
        EXPECT_EQ(option("size"), "1");
        EXPECT_EQ(option("block"), blockTypes);
        EXPECT_EQ(option("sound"), "0");
    }

    QString option(const char* key) const { return stored(QString("Setting/") + key); }
    QString stored(const QString& sectionAndKey) const {
        QSettings ini(config.filePath("VULMEK/VULMEK.ini"), QSettings::IniFormat);
        return ini.value(sectionAndKey, "(none)").toString();
    }

    QTemporaryDir folder, config, runtime;
    PrivateXServer server;
    std::unique_ptr<XClient> x;
    QProcess game;
    XWindowId mainWindow = 0;
    std::pair<int, int> startSize;
};

struct EndCase {
    const char* name;
    State state;
    int signal;
};

void PrintTo(const EndCase& c, std::ostream* os) {
    *os << c.name;
}

class QuitSignalOnXvfb : public ProgramOnXvfb, public ::testing::WithParamInterface<EndCase> {};

TEST_P(QuitSignalOnXvfb, EndsTheProgramWithinASecondWithItsOptionsStored) {
    const EndCase& c = GetParam();
    ASSERT_TRUE(start()) << "the main window did not come up";
    ASSERT_TRUE(growWindow());
    ASSERT_TRUE(driveTo(c.state)) << "the state was not reached";
    expectEndedWithOptionsStored(c.signal, "3871");
}

INSTANTIATE_TEST_SUITE_P(
    States, QuitSignalOnXvfb,
    ::testing::Values(EndCase{"IdleTerm", State::Idle, SIGTERM},
                      EndCase{"IdleInt", State::Idle, SIGINT},
                      EndCase{"PlayingTerm", State::Playing, SIGTERM},
                      EndCase{"PlayingHup", State::Playing, SIGHUP},
                      EndCase{"PausedInt", State::Paused, SIGINT},
                      EndCase{"ResetQuestionTerm", State::ResetQuestion, SIGTERM},
                      EndCase{"HelpWindowHup", State::HelpWindow, SIGHUP},
                      EndCase{"QuitQuestionTerm", State::QuitQuestion, SIGTERM},
                      EndCase{"SpaceHeldTerm", State::SpaceHeld, SIGTERM}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

// A saved game whose playing space is full to the rim: the block that the load puts at the
// top cannot fall, and its first fall step, 10 ms after the load, ends the game. The options
// differ from those of a first start, so the stored ones show whose they are.
SlotRecord GameOnTheRim() {
    SlotRecord game;
    game.gameMode = ModeNormal;
    game.lines = 5;
    game.savedScoreLow = 1000;  // enough for the first place of a first start's empty table
    game.speedLines = 124;      // the shortest fall interval
    game.currentBlockType = 3;  // the straight four, lying across the stack
    game.nextBlockType = 0;
    game.screenSize = 1;
    game.blockEnabled.fill(1);
    // Coloured cubes only: the gray of the animation must show where it has passed.
    for (int y = 0; y < WellRows; ++y)
        for (int z = 0; z < PlayLayers; ++z)
            for (int x = 0; x < WellColumns; ++x)
                game.wellCells[y][z][x] = std::int16_t(1 + (x + y + z) % BlockTypeCount);
    return game;
}

TEST_F(ProgramOnXvfb, AQuitSignalEndsTheGameOverAnimationBeforeTheRanking) {
    session.appPath = folder.path().toStdString() + "/";
    WriteSlotFile(1, GameOnTheRim());
    ASSERT_TRUE(start()) << "the main window did not come up";

    // A paused game enables every entry of the game menu down to the load menu.
    x->tap("F1");
    x->tap("F1");
    QThread::msleep(300);
    chooseFirstSlot(5);  // the load menu
    ASSERT_TRUE(waitForBox()) << "no load question";
    x->tap("Return");  // OK
    ASSERT_TRUE(WaitFor([this] { return x->sizeOf(mainWindow).first > startSize.first; }, 10000))
        << "the saved game was not loaded";

    // The animation takes 19 steps of at least 100 ms. Past the load's own redrawing, a
    // picture that still changes is the animation running: the words slide in at every step.
    QThread::msleep(400);
    const std::vector<unsigned char> before = x->pictureOf(mainWindow);
    ASSERT_FALSE(before.empty());
    ASSERT_TRUE(WaitFor([&] { return x->pictureOf(mainWindow) != before; }, 1500))
        << "the game-over animation was not seen";

    expectEndedWithOptionsStored(SIGTERM, "4095");
    // Cut short, the finished game never reached its place in the table.
    EXPECT_NE(stored("Hi_score_n/0").toStdString(), "1000");
}

// The audio libraries load only once the window is on the screen: the sound device still
// opens without any key, and a game started at once has its music.
TEST_F(ProgramOnXvfb, TheSoundOpensAfterTheWindowShowsAndAGameStartedAtOnceHasItsMusic) {
    const QString written = folder.filePath("sound.raw");
    ASSERT_TRUE(start("disk")) << "the main window did not come up";
    EXPECT_TRUE(WaitFor([&] { return QFile::exists(written); }, 10000))
        << "no sound device 10 s after the window came up";
    x->tap("F1");
    EXPECT_TRUE(WaitFor([&] { return PeakOfRawAudio(written.toStdString()) > 1000; }, 10000))
        << "no music 10 s after the game started";
}

// As root no file mode stops a write; the immutable flag does, where the file system has it.
bool MakeImmutable(const QString& path, bool on) {
    return QProcess::execute("chattr", {on ? "+i" : "-i", path}) == 0;
}

TEST_F(ProgramOnXvfb, ThePlayersConsoleStaysSilentThroughAFailedSave) {
    const QString slot = folder.filePath("Recfile1.dat");
    QFile file(slot);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    if (!MakeImmutable(slot, true)) GTEST_SKIP() << "chattr +i is not possible here";
    struct Unlock {
        QString path;
        ~Unlock() { MakeImmutable(path, false); }
    } unlock{slot};

    ASSERT_TRUE(start("disk")) << "the main window did not come up";
    x->tap("F1");
    for (const char* key : {"Left", "Right", "Up", "Down"})
        x->tap(key);
    chooseFirstSlot(4);  // the save menu
    ASSERT_TRUE(waitForBox()) << "no save question";
    const XWindowId question = boxes().front();
    x->tap("Return");  // OK
    ASSERT_TRUE(waitForBox(question)) << "no error message after the save";
    x->tap("Return");
    ASSERT_TRUE(WaitFor([this] { return boxes().empty(); }, 10000));
    ASSERT_GE(endWith(SIGTERM), 0);
    EXPECT_EQ(game.exitCode(), 0);
    EXPECT_EQ(game.readAllStandardOutput().toStdString(), "");
    EXPECT_EQ(game.readAllStandardError().toStdString(), "");
}

}  // namespace
