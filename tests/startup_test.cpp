#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

#include "records/records.h"
#include "shell/startup.h"
#include "tests/settings_fixture.h"

namespace {

// n counts slots from 1, while the caption arrays count from 0, hence the i + 1 at the calls.
std::string NoData(int n) {
    return "File " + std::to_string(n) + " : NO DATA";
}

}  // namespace

TEST(ProgramFolder, EndsWithExactlyOneSeparator) {
    EXPECT_EQ(FolderWithSeparator("/opt/vulmek"), "/opt/vulmek/");
    EXPECT_EQ(FolderWithSeparator("/opt/vulmek/"), "/opt/vulmek/");
    // The root folder is already its own separator; adding one blindly would give "//".
    EXPECT_EQ(FolderWithSeparator("/"), "/");
}

class StartupTest : public SettingsTest {
  protected:
    StartupTest() {
        session = GameSession{};
        // Set without a closing separator, so the test of Main can see that start-up adds it.
        hp.programFolderPath = folder;
    }

    // Stand-ins for the two reading steps: they note their calls, check that start-up is
    // still behind the scenes, caption their slot as a scan would, and fail where told.
    std::vector<std::string> calls;
    std::optional<int> failAt;  // 0 the ranking, n slot n
    bool failOtherwise = false;  // with an error that is not the records' own

    void Note(int step, const std::string& what) {
        calls.push_back(what);
        EXPECT_FALSE(form1().visible()) << what;
        // Guards the back() below, which must not be called on an empty list. A failed ASSERT
        // leaves Note at once, so the planned failure is then not thrown.
        ASSERT_FALSE(hp.mciCommands.empty()) << what;
        // rfind with position 0 tests for a prefix. The latest command must still be the opening
        // one, so no other music command may come before the reads.
        EXPECT_EQ(hp.mciCommands.back().rfind("open ", 0), 0u) << what;
        // An empty failAt differs from every step number, so by default no step fails.
        if (failAt != step) return;
        if (failOtherwise) throw std::runtime_error("out of memory reading " + what);
        throw RecordsFailure("cannot read " + what);
    }
    void Run() {
        RunStartup([this] { Note(0, "ranking"); },
                   [this](std::int16_t n) {
                       Note(n, "slot " + std::to_string(n));
                       // Reached only if Note did not throw, so the failing slot never gets its
                       // "scanned" caption.
                       form1().save_file[n - 1]->setCaption("scanned " + std::to_string(n));
                       form1().load_file[n - 1]->setCaption("scanned " + std::to_string(n));
                   });
    }
};

TEST_F(StartupTest, MainOpensTheMusicInTheProgramFolderAndShowsTheWindow) {
    Store("size", "3");
    Main();
    EXPECT_EQ(session.appPath, folder + "/");
    ASSERT_FALSE(hp.mciCommands.empty());
    // The quotes keep a folder name with spaces together as one word of the MCI command.
    EXPECT_EQ(hp.mciCommands.front(),
              "open \"" + folder + "/vulmek.mid\" type sequencer alias bgm");
    EXPECT_EQ(session.screenSize, 3);
    EXPECT_TRUE(f.visible());
    EXPECT_TRUE(hp.messageBoxes.empty());
}

TEST_F(StartupTest, ReadsTheRankingThenEachSlotInTurnThenTheSettings) {
    Store("block", "2048");
    Run();
    EXPECT_EQ(calls, (std::vector<std::string>{"ranking", "slot 1", "slot 2", "slot 3", "slot 4",
                                               "slot 5"}));
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(f.save_file[i]->caption(), "scanned " + std::to_string(i + 1));
        EXPECT_EQ(f.load_file[i]->caption(), "scanned " + std::to_string(i + 1));
    }
    // 2048 is 2 to the power 11, and the exponent is the block type expected here.
    EXPECT_EQ(session.nextBlockType, 11);
    EXPECT_TRUE(f.visible());
}

TEST_F(StartupTest, AFailureEndsTheReadingAndCaptionsEverySlotAsHoldingNoData) {
    struct Case {
        int failAt;
        std::vector<std::string> calls;
        bool otherError = false;
    };
    const Case cases[] = {
        {0, {"ranking"}},
        {1, {"ranking", "slot 1"}},
        {3, {"ranking", "slot 1", "slot 2", "slot 3"}},
        {5, {"ranking", "slot 1", "slot 2", "slot 3", "slot 4", "slot 5"}},
        {2, {"ranking", "slot 1", "slot 2"}, true},  // any failure takes the same path
    };
    for (const Case& c : cases) {
        // The previous round left its window visible, which Note would report. Clearing the
        // commands as well makes Note's check depend on this round's opening of the music.
        RecreateForm1();
        hp.mciCommands.clear();
        calls.clear();
        failAt = c.failAt;
        failOtherwise = c.otherError;
        Store("size", "2");
        Run();
        Form1& g = form1();
        EXPECT_EQ(calls, c.calls) << "failing at " << c.failAt;
        // Slots read before the failure must lose their captions too: with failAt 3, slots 1 and 2
        // already say "scanned" when slot 3 fails.
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(g.save_file[i]->caption(), NoData(i + 1)) << "failing at " << c.failAt;
            EXPECT_EQ(g.load_file[i]->caption(), NoData(i + 1)) << "failing at " << c.failAt;
        }
        // The settings are read as usual and the window shows, without a message.
        EXPECT_EQ(session.screenSize, 2);
        EXPECT_TRUE(g.visible());
        EXPECT_TRUE(hp.messageBoxes.empty());
    }
}
