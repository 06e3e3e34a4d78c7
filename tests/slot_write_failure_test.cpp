// A save that fails part-way, on a full disk or past the file size limit, or on a slot that
// can only be read: the old slot stays byte for byte and still loads as the old game.
#include <gtest/gtest.h>

#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QString>
#include <QtGlobal>
#include <csignal>
#include <functional>

#include "records/record_messages.h"
#include "records/records.h"
#include "records/save_slots.h"
#include "tests/child_process.h"
#include "tests/records_fixture.h"

class SlotWriteFailureTest : public RecordsTest {
protected:
    // Slot 1 holds an old normal game of 37 lines, with bytes of its own beyond the slot.
    void WriteOldSlot() {
        SlotRecord old = ValidRecord();
        old.lines = 37;
        old.savedScoreLow = 1234;
        old.wellCells[1][0][2] = 5;
        const SlotValues values = ToSlotValues(old);
        oldBytes.clear();
        for (std::int16_t v : values) {
            oldBytes.push_back(std::uint8_t(std::uint16_t(v) & 0xFF));
            oldBytes.push_back(std::uint8_t(std::uint16_t(v) >> 8));
        }
        oldBytes.insert(oldBytes.end(), 38, 0xEE);
        WriteSlotBytes(1, oldBytes);
        f.save_file[0]->setCaption("File 1 : old");
    }
    // A running game unlike the old one, every cell of its well filled.
    void StartNewGame() {
        session.gameState = GamePlaying;
        session.gameMode = ModeClear;
        session.lines = 99;
        session.score = 5000;
        session.saveCount = 4;
        for (auto& row : session.wellCells)
            for (auto& layer : row)
                layer.fill(3);
        f.Timer1.setEnabled(true);
    }
    // Saves into slot 1 and tells what the player and the folder show afterwards.
    std::string SaveAndReport() {
        SaveGameToSlot(0);
        const bool errorShown =
            hp.messageBoxes.size() == 2 && hp.messageBoxes[1].text == SaveErrorMessage;
        return std::string("error shown: ") + (errorShown ? "yes" : "no") +
               ", caption: " + SlotCaption(1) + ", saves: " + std::to_string(session.saveCount);
    }
    // What the slot's folder holds now, and what a load of slot 1 gives.
    std::string SlotReport() {
        std::string files;
        for (const auto& entry : std::filesystem::directory_iterator(session.appPath)) {
            const std::string name = entry.path().filename().string();
            if (name != "filler") files += name + " ";
        }
        const bool intact = SlotBytes(1) == oldBytes;
        hp.messageBoxes.clear();
        LoadGameFromSlot(0);
        return "files: " + files + "| intact: " + (intact ? "yes" : "no") +
               ", loaded lines: " + std::to_string(session.lines) +
               ", mode: " + std::to_string(session.gameMode);
    }

    std::vector<std::uint8_t> oldBytes;
};

const char* const FailedSave = "error shown: yes, caption: File 1 : old, saves: 5";
const char* const OldSlotKept = "files: Recfile1.dat | intact: yes, loaded lines: 37, mode: 0";

TEST_F(SlotWriteFailureTest, ASaveBeyondTheFileSizeLimitLeavesTheOldSlot) {
    WriteOldSlot();
    StartNewGame();
    const std::string saved = RunInChild([this] {
        std::signal(SIGXFSZ, SIG_IGN);  // the write fails instead of ending the process
        const rlimit limit{400, 400};   // less than the 662 bytes of a slot
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return std::string("skip: no size limit");
        return SaveAndReport();
    });
    if (saved.starts_with("skip: ")) GTEST_SKIP() << saved;
    EXPECT_EQ(saved, FailedSave);
    EXPECT_EQ(SlotReport(), OldSlotKept);
}

TEST_F(SlotWriteFailureTest, ASaveOnAFullDiskLeavesTheOldSlot) {
    const std::string disk = folder + "/disk";
    std::filesystem::create_directory(disk);
    const std::string report = RunInChild([&] {
        if (const std::string why = MountSmallDisk(disk); !why.empty()) return "skip: " + why;
        session.appPath = disk + "/";
        folder = disk;
        WriteOldSlot();
        StartNewGame();
        std::ofstream filler(disk + "/filler", std::ios::binary);
        const std::string page(4096, 'x');
        while (filler.write(page.data(), std::streamsize(page.size())) && filler.flush()) {
        }
        const std::string saved = SaveAndReport();
        return saved + " / " + SlotReport();
    });
    if (report.starts_with("skip: ")) GTEST_SKIP() << report;
    EXPECT_EQ(report, std::string(FailedSave) + " / " + OldSlotKept);
}

TEST_F(SlotWriteFailureTest, ASlotThatCanOnlyBeReadIsNotReplacedAndQtWarnsNothing) {
    WriteOldSlot();
    StartNewGame();
    // Root may write anything: the save runs as nobody, in a folder that anyone may write.
    std::filesystem::permissions(folder, std::filesystem::perms::all);
    std::filesystem::permissions(SlotPath(1), std::filesystem::perms::owner_read |
                                                  std::filesystem::perms::group_read |
                                                  std::filesystem::perms::others_read);
    const std::string saved = RunInChild([this] {
        if (geteuid() == 0 && setuid(65534) != 0) return std::string("skip: cannot become nobody");
        QtMessageLog log;
        const std::string report = SaveAndReport();
        return report + ", Qt said: " + std::to_string(log.seen.size()) +
               (log.seen.empty() ? "" : " " + log.seen.front());
    });
    if (saved.starts_with("skip: ")) GTEST_SKIP() << saved;
    EXPECT_EQ(saved, std::string(FailedSave) + ", Qt said: 0");
    EXPECT_EQ(SlotReport(), OldSlotKept);
}

TEST_F(SlotWriteFailureTest, SavesLeaveNoOtherFileAndFailuresNoQtWarning) {
    QtMessageLog log;
    StartNewGame();
    SaveGameToSlot(0);
    SaveGameToSlot(0);
    std::filesystem::create_directory(SlotPath(2));  // a slot that no file can replace
    SaveGameToSlot(1);
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"Recfile1.dat", "Recfile2.dat"}));
    EXPECT_EQ(SlotBytes(1).size(), 662u);
    EXPECT_EQ(hp.messageBoxes.back().text, SaveErrorMessage);
    EXPECT_TRUE(log.seen.empty()) << log.seen.front();
}
