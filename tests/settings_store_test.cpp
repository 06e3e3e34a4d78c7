// The settings store's writes: when they reach the file, and what a failed one reports.
#include <gtest/gtest.h>

#include <functional>

#include "records/ranking.h"
#include "records/records.h"
#include "shell/startup.h"
#include "tests/child_process.h"
#include "tests/settings_fixture.h"

namespace {

// Ways in which the store's file cannot be written, even by root.
struct Blocker {
    const char* what;
    // The folder given is the store's root, and its VULMEK entry must be gone first: an ofstream
    // cannot open a folder, and create_directories cannot pass through a plain file.
    std::function<void(const std::string& folder)> block;
};
const Blocker Blockers[] = {
    {"a file where the application's folder belongs",
     [](const std::string& folder) { std::ofstream(folder + "/VULMEK") << "x"; }},
    {"a folder where the store's file belongs",
     [](const std::string& folder) {
         // Makes the VULMEK folder on the way, so the store's own folder exists and only the file
         // itself is blocked.
         std::filesystem::create_directories(folder + "/VULMEK/VULMEK.ini");
     }},
};

}  // namespace

class SettingsStoreTest : public SettingsTest {};

TEST_F(SettingsStoreTest, ASingleWriteIsInTheFileWhenItReturns) {
    EXPECT_TRUE(SaveSetting("VULMEK", "Setting", "size", "4"));
    EXPECT_EQ(IniFileValues(storeFile())["Setting/size"], "4");
}

TEST_F(SettingsStoreTest, ABatchReachesTheFileWholeAtItsCommit) {
    // Gives the file an old value, so that the check inside the batch can tell an unwritten change
    // (15) from a written one (7).
    Store("block", "15");
    {
        SettingsBatch batch("VULMEK");
        EXPECT_TRUE(SaveSetting("VULMEK", "Hi_line_n", "0", "12"));
        EXPECT_TRUE(SaveSetting("VULMEK", "Hi_name_n", "0", "AYA"));
        EXPECT_TRUE(SaveSetting("VULMEK", "Setting", "block", "7"));
        // Read inside the batch, the store already answers with its values.
        EXPECT_EQ(GetSetting("VULMEK", "Hi_name_n", "0", "?"), "AYA");
        EXPECT_EQ(IniFileValues(storeFile())["Setting/block"], "15") << "written before commit";
        // Committing by hand while the batch is still in scope shows that this call writes the
        // file, not the end of the scope.
        EXPECT_TRUE(batch.commit());
        const auto onDisk = IniFileValues(storeFile());
        // at() throws on a missing key and so fails the test, where [] would quietly insert an
        // empty value.
        EXPECT_EQ(onDisk.at("Hi_line_n/0"), "12");
        EXPECT_EQ(onDisk.at("Hi_name_n/0"), "AYA");
        EXPECT_EQ(onDisk.at("Setting/block"), "7");
    }
    EXPECT_EQ(GetSetting("VULMEK", "Hi_line_n", "0", "?"), "12");
}

// One kept value shares the section with the written key and the other lies in another section, so
// a commit that replaced either the section or the whole file would be noticed.
TEST_F(SettingsStoreTest, ABatchKeepsTheValuesItDoesNotWrite) {
    Store("mode", "1");
    SaveSetting("VULMEK", "Hi_name_c", "4", "old");
    {
        SettingsBatch batch("VULMEK");
        SaveSetting("VULMEK", "Hi_name_c", "3", "new");
    }  // the end of the scope commits
    const auto onDisk = IniFileValues(storeFile());
    EXPECT_EQ(onDisk.at("Setting/mode"), "1");
    EXPECT_EQ(onDisk.at("Hi_name_c/4"), "old");
    EXPECT_EQ(onDisk.at("Hi_name_c/3"), "new");
}

TEST_F(SettingsStoreTest, AWriteThatCannotReachTheFileReportsFailure) {
    QtMessageLog log;
    for (const Blocker& b : Blockers) {
        SCOPED_TRACE(b.what);
        // Clears what the previous round left: the second blocker needs a folder where the first
        // put a file.
        std::filesystem::remove_all(folder + "/VULMEK");
        b.block(folder);
        EXPECT_FALSE(SaveSetting("VULMEK", "Setting", "size", "3"));
        SettingsBatch batch("VULMEK");
        // The result is ignored here, since inside a batch it is the commit that has to report
        // whether the file was reached.
        SaveSetting("VULMEK", "Setting", "size", "3");
        EXPECT_FALSE(batch.commit());
        // The batch is still in scope after its failed commit, so this write must not be taken as
        // merely waiting for a later one.
        EXPECT_FALSE(SaveSetting("VULMEK", "Setting", "next", "1")) << "a failed batch goes on";
    }
    // The streamed message is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(log.seen.empty()) << log.seen.front();
}

TEST_F(SettingsStoreTest, AReadingAnswersFromTheFileAsItWasWhenItOpened) {
    Store("size", "4");
    {
        const SettingsReading reading("VULMEK");
        EXPECT_EQ(Stored("size"), "4");
        EXPECT_EQ(Stored("next"), "(none)");
        // Another program rewrites the file meanwhile.
        std::ofstream(storeFile()) << "[Setting]\nsize=55\nnext=1\n";
        // The rewriting stream was a temporary, closed at the end of its statement, so the new
        // text is already on disk when the old values are expected here.
        EXPECT_EQ(Stored("size"), "4");
        EXPECT_EQ(Stored("next"), "(none)");
    }
    EXPECT_EQ(Stored("size"), "55");
    EXPECT_EQ(Stored("next"), "1");
}

TEST_F(SettingsStoreTest, WritesDuringAReadingReachTheFileAndAreReadBack) {
    Store("size", "4");
    const SettingsReading reading("VULMEK");
    EXPECT_EQ(Stored("size"), "4");
    EXPECT_TRUE(SaveSetting("VULMEK", "Setting", "size", "6"));
    EXPECT_EQ(IniFileValues(storeFile())["Setting/size"], "6");
    EXPECT_EQ(Stored("size"), "6");
    {
        // A batch inside a reading: the new value is read back at once, while the file gets it
        // only when the batch's scope ends.
        SettingsBatch batch("VULMEK");
        SaveSetting("VULMEK", "Setting", "mode", "1");
        EXPECT_EQ(Stored("mode"), "1");
        EXPECT_EQ(IniFileValues(storeFile()).count("Setting/mode"), 0u) << "before the commit";
    }
    EXPECT_EQ(IniFileValues(storeFile())["Setting/mode"], "1");
    EXPECT_EQ(Stored("mode"), "1");
    EXPECT_EQ(Stored("size"), "6");
}

TEST_F(SettingsStoreTest, AWriteThatFailsDuringAReadingIsNotReadBack) {
    Store("size", "4");
    const SettingsReading reading("VULMEK");
    EXPECT_EQ(Stored("size"), "4");
    // The file has to go first, because create_directories does not replace a plain file.
    std::filesystem::remove(storeFile());
    std::filesystem::create_directories(storeFile());  // a folder where the file belongs
    QtMessageLog log;
    EXPECT_FALSE(SaveSetting("VULMEK", "Setting", "size", "6"));
    // Rules out only the value that was never stored; whether the old one or the default answers
    // is left open.
    EXPECT_NE(Stored("size"), "6");
}

TEST_F(SettingsStoreTest, TheRankingIsInTheFileWhenItsWriteReturns) {
    EmptyRankingTable();
    // The first index is the place and becomes the key; the second picks the section, 0 for _n and
    // 1 for _c. So rankScore[2][0] is found as Hi_score_n/2 and rankName[4][1] as Hi_name_c/4.
    session.rankScore[2][0] = 76543;
    session.rankName[4][1] = "ZED";
    session.rankLevel[1] = 9;
    EXPECT_TRUE(WriteRankingTable());
    const auto onDisk = IniFileValues(storeFile());
    int values = 0;
    for (const auto& [key, value] : onDisk)
        values += key.starts_with("Hi_");
    // The exact count catches a key left out or added, which the samples below would miss.
    EXPECT_EQ(values, 45);
    EXPECT_EQ(onDisk.at("Hi_score_n/2"), "76543");
    EXPECT_EQ(onDisk.at("Hi_name_c/4"), "ZED");
    EXPECT_EQ(onDisk.at("Hi_level/1"), "9");
    EXPECT_EQ(onDisk.at("Hi_name_n/0"), "NO NAME");
}

TEST_F(SettingsStoreTest, ARankingThatCannotBeStoredIsNoSuccess) {
    for (const Blocker& b : Blockers) {
        SCOPED_TRACE(b.what);
        std::filesystem::remove_all(folder + "/VULMEK");
        b.block(folder);
        EmptyRankingTable();
        EXPECT_FALSE(WriteRankingTable());
        EXPECT_EQ(session.rankName[0][0], "NO NAME") << "the table in memory stands";
    }
}

// On a full disk the store keeps its file as it was, leaves nothing beside it, and says so.
TEST_F(SettingsStoreTest, ARankingWriteOnAFullDiskKeepsTheOldFile) {
    const std::string disk = folder + "/disk";
    std::filesystem::create_directory(disk);
    const std::string report = RunInChild([&] {
        // Mounting needs rights that not every run has. The reason travels back as text, because
        // the skip has to happen in the test body outside this function.
        if (const std::string why = MountSmallDisk(disk); !why.empty()) return "skip: " + why;
        SetSettingsFolder(disk);
        const std::string file = disk + "/VULMEK/VULMEK.ini";
        EmptyRankingTable();
        session.rankName[0][0] = "OLD";
        const bool first = WriteRankingTable();
        // Taken after the first write and before the disk fills, to be compared byte for byte at
        // the end.
        const std::string before = FileText(file);
        std::ofstream filler(disk + "/filler", std::ios::binary);
        const std::string page(4096, 'x');
        // The flush matters: without it a write could succeed in the stream's buffer alone, and
        // the loop would not notice the full disk at the right moment.
        while (filler.write(page.data(), std::streamsize(page.size())) && filler.flush()) {
        }
        for (int p = 0; p < 5; ++p)
            session.rankName[p][1] = std::string(300, 'n');  // more than the free bytes
        // Opened only now, so that it counts what Qt says during the failing write alone.
        QtMessageLog log;
        const bool second = WriteRankingTable();
        int files = 0;
        // A count of 1 is the store's file by itself; a temporary file left behind would make it
        // 2.
        for ([[maybe_unused]] const auto& entry :
             std::filesystem::directory_iterator(disk + "/VULMEK"))
            ++files;
        return std::string("first: ") + (first ? "stored" : "failed") +
               ", second: " + (second ? "stored" : "failed") +
               ", file kept: " + (FileText(file) == before ? "yes" : "no") +
               ", old name: " + IniFileValues(file)["Hi_name_n/0"] +
               ", files: " + std::to_string(files) +
               ", Qt said: " + std::to_string(log.seen.size());
    });
    if (report.starts_with("skip: ")) GTEST_SKIP() << report;
    EXPECT_EQ(report,
              "first: stored, second: failed, file kept: yes, old name: OLD, files: 1, Qt said: 0");
}

TEST_F(SettingsStoreTest, TheOptionsAreInTheFileWhenTheWindowHasClosed) {
    // Flags 0 and 11 are set, which the store holds as one number: 1 + 2048 = 2049, the block
    // value expected below.
    session.blockEnabled = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    session.blockDesign = 0;
    session.screenSize = 6;
    session.soundOff = 3;
    // Stored as 1 so that the expected mouse=0 proves that closing overwrites what was there.
    Store("mouse", "1");
    EXPECT_TRUE(f.requestClose());
    // In the order of the options, which is also the INI form's order of keys.
    EXPECT_NE(FileText(storeFile())
                  .find("[Setting]\nblock=2049\ndesign=0\nmode=0\nmouse=0\nnext=0\nsize=6\n"
                        "sound=3\n"),
              std::string::npos)
        << FileText(storeFile());
}
