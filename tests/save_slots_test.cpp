/*
 * Checks that a game survives the trip into a numbered slot file and that damaged, short or
 * missing files are recognised. Saving takes a zero-based slot index, while file names, captions,
 * scanning and reading use the one-based number, so SaveGameToSlot(1) is checked through slot 2. A
 * test sets up the session or plants a file, calls the save, scan, check or read function, then
 * inspects raw bytes, captions and the calls noted in hp. Expected bytes are computed here apart
 * from the production conversion, so a mistake in its record order can't hide. The fixture's
 * temporary folder keeps the files of one test from another.
 */
#include <gtest/gtest.h>

#include <utime.h>
#include <ctime>

#include "platform/date_time_text.h"
#include "records/records.h"
#include "records/save_slots.h"
#include "tests/records_fixture.h"

namespace {

// The file runs through z fastest, then x, then y, unlike the array order wellCells[y][z][x]. The
// cells follow 27 header records, with 19 values of z per column and 4 columns per y. Cell (2, 1,
// 5) is 27 + 152 + 19 + 5 = record 203, and the last, (3, 3, 18), is record 330, which makes 331
// records or 662 bytes.
int CellRecord(int y, int x, int z) {
    return 27 + 76 * y + 19 * x + z;
}

// The local text of a time stamp in the system's locale, as the captions show it.
std::string LocalText(std::time_t t) {
    // The conversion uses the machine's own time zone and locale, so the expected text is computed
    // at run time; a literal would match only on some machines.
    return DateTimeText(QDateTime::fromSecsSinceEpoch(t), QLocale::system());
}

}  // namespace

class SaveSlotTest : public RecordsTest {
  protected:
    // A running normal game with a few counters, one settled cube and a falling block.
    void StartSmallGame() {
        // The tests below repeat these numbers as literals, so a change here must be carried into
        // the record checks and captions.
        session.gameState = GamePlaying;
        session.lines = 37;
        session.score = 100000;
        session.saveCount = 2;
        session.speedLines = 60;
        session.nextBlockType = 3;
        session.soundOff = 1;
        session.grayLeft = 6;
        // Alternating flags make a shift by a single record show up, which a row of equal flags
        // would hide.
        session.blockEnabled = {1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0};
        f.scroll_bar.setValue(3);
        session.wellCells[2][5][1] = 7;
        PlaceFallingBlock(8, 1, 2, 16);
        f.Timer1.setEnabled(true);
    }
};

TEST_F(SaveSlotTest, ASavedSlotHoldsTheGameAtItsRecordOffsets) {
    StartSmallGame();
    SaveGameToSlot(1);

    const std::vector<std::uint8_t> bytes = SlotBytes(2);
    // Stops the test on a short file, because the later bytes[8] and bytes[9] are not
    // bounds-checked.
    ASSERT_EQ(bytes.size(), 662u);
    EXPECT_EQ(RecordAt(bytes, 0), ModeNormal);
    EXPECT_EQ(RecordAt(bytes, 2), 37);
    // 100000 = 3 * 32768 + 1696, low word little-endian at bytes 8 and 9.
    EXPECT_EQ(RecordAt(bytes, 3), 3);
    EXPECT_EQ(bytes[8], 0xA0);
    EXPECT_EQ(bytes[9], 0x06);
    EXPECT_EQ(RecordAt(bytes, 5), 3);  // this save included
    EXPECT_EQ(RecordAt(bytes, 7), 6);
    EXPECT_EQ(RecordAt(bytes, 8), 60);
    EXPECT_EQ(RecordAt(bytes, 9), 3);
    EXPECT_EQ(RecordAt(bytes, 10), 8);
    EXPECT_EQ(RecordAt(bytes, 13), 1);
    EXPECT_EQ(RecordAt(bytes, 14), 3);  // the scroll bar's size
    for (int t = 0; t < 12; ++t)
        EXPECT_EQ(RecordAt(bytes, 15 + t), t % 2 == 0 ? 1 : 0) << t;
    EXPECT_EQ(RecordAt(bytes, CellRecord(2, 1, 5)), 7);
    // The falling block is not kept.
    for (int k = 27; k < 331; ++k) {
        // Together with the check of the settled cube this covers all 304 cells, so a cube written
        // to a wrong place fails as well as a falling one that was kept.
        if (k != CellRecord(2, 1, 5)) {
            EXPECT_EQ(RecordAt(bytes, k), 0) << "record " << k;
        }
    }
    EXPECT_EQ(session.savedScoreHigh, 3);
    EXPECT_EQ(session.savedScoreLow, 1696);
    EXPECT_EQ(session.screenSize, 3);
}

TEST_F(SaveSlotTest, ASaveNeverShortensALongerFile) {
    // A filler byte that no saved value here produces: bytes 0 to 661 are overwritten, and the 38
    // from 662 on must keep it, which fails if the save truncates the file.
    WriteSlotBytes(1, std::vector<std::uint8_t>(700, 0xEE));
    StartSmallGame();
    SaveGameToSlot(0);
    const std::vector<std::uint8_t> bytes = SlotBytes(1);
    ASSERT_EQ(bytes.size(), 700u);
    EXPECT_EQ(RecordAt(bytes, 2), 37);
    for (std::size_t i = 662; i < 700; ++i)
        EXPECT_EQ(bytes[i], 0xEE) << i;
}

TEST_F(SaveSlotTest, ASaveWhilePausedInTheCrossSectionKeepsHiddenCells) {
    StartSmallGame();
    f.Timer1.setEnabled(false);
    session.gameState = GamePaused;
    session.wellMarks[2][5][1] = MarkHidden;
    // lastCube is the index of the last cube, not a count, hence <=. The hidden mark is added to
    // the mark already there, so a save has to tell falling cubes from settled ones while both are
    // hidden.
    for (int i = 0; i <= session.lastCube; ++i) {
        session.wellMarks[session.cubeY[i]][session.cubeZ[i]][session.cubeX[i]] += MarkHidden;
    }
    SaveGameToSlot(0);
    const std::vector<std::uint8_t> bytes = SlotBytes(1);
    EXPECT_EQ(RecordAt(bytes, CellRecord(2, 1, 5)), 7);
    EXPECT_EQ(RecordAt(bytes, CellRecord(2, 1, 16)), 0);
    EXPECT_FALSE(f.Timer1.enabled());
    EXPECT_EQ(session.gameState, GamePaused);
}

TEST_F(SaveSlotTest, ASaveAsksFirstThenCaptionsTheSlotWithTheTimeOfSaving) {
    StartSmallGame();
    session.spaceState = SpaceHeld;
    // The caption of a save takes its time from this fake clock, whereas a scan takes it from the
    // file's modification time.
    hp.clockText = "2026/12/21 21:05:09";
    SaveGameToSlot(1);
    ASSERT_EQ(hp.messageBoxes.size(), 1u);
    EXPECT_EQ(hp.messageBoxes[0].text, "File 2 に現在のゲーム状態を記録しますか？");
    EXPECT_EQ(hp.messageBoxes[0].style, MsgOkCancelQuestion);
    EXPECT_EQ(hp.messageBoxes[0].title, "VULMEK");
    const std::string caption = "File 2 : ノーマル型，LINE = 37 （2026/12/21 21:05:09）";
    EXPECT_EQ(SlotCaption(2), caption);
    EXPECT_EQ(LoadCaption(2), caption);
    // The game runs on; Space stays as it was.
    EXPECT_TRUE(f.Timer1.enabled());
    EXPECT_EQ(hp.mciCommands, (std::vector<std::string>{"stop bgm", "play bgm"}));
    EXPECT_EQ(session.spaceState, SpaceHeld);
    // The count goes on from the session: it was 2, the first save made it 3, and this one stores
    // 4 in the same file.
    SaveGameToSlot(1);
    EXPECT_EQ(RecordAt(SlotBytes(2), 5), 4);
}

TEST_F(SaveSlotTest, ACancelledSaveChangesNothingButSpace) {
    struct Case {
        GameState state;
        bool clockAfter;
        std::vector<std::string> music;
    };
    // Only a running game gets its clock and music back after the question; a paused one stays
    // silent.
    const Case cases[] = {{GamePlaying, true, {"stop bgm", "play bgm"}},
                          {GamePaused, false, {"stop bgm"}}};
    for (const Case& c : cases) {
        // Turns the clock on even for the paused round, so finding it off afterwards shows that
        // the save itself stopped it.
        StartSmallGame();
        session.gameState = c.state;
        session.spaceState = SpaceFastDrop;
        hp.mciCommands.clear();
        hp.messageBoxAnswers = {MsgResultCancel};
        SaveGameToSlot(0);
        EXPECT_EQ(f.Timer1.enabled(), c.clockAfter);
        EXPECT_EQ(hp.mciCommands, c.music);
        EXPECT_EQ(session.spaceState, SpaceUp);
        EXPECT_EQ(session.saveCount, 2);
        EXPECT_FALSE(std::filesystem::exists(SlotPath(1)));
        EXPECT_EQ(SlotCaption(1), "");
    }
}

TEST_F(SaveSlotTest, AScoreTooLargeForTwoWordsIsAWriteError) {
    StartSmallGame();
    // 1073741824 is 32768 * 32768, so the high word would be 32768, one more than a signed 16-bit
    // record holds. This is found before the save count rises or a file is made.
    session.score = 1073741824;
    session.spaceState = SpaceHeld;
    SaveGameToSlot(0);
    ASSERT_EQ(hp.messageBoxes.size(), 2u);
    EXPECT_EQ(hp.messageBoxes[1].text, "ERROR !!\r\nデータを書き込むことができません。");
    EXPECT_EQ(hp.messageBoxes[1].style, MsgOkExclamation);
    EXPECT_EQ(session.saveCount, 2);
    EXPECT_FALSE(std::filesystem::exists(SlotPath(1)));
    EXPECT_EQ(SlotCaption(1), "");
    EXPECT_TRUE(f.Timer1.enabled());
    EXPECT_EQ(session.spaceState, SpaceUp);
}

TEST_F(SaveSlotTest, AFileThatCannotBeWrittenIsAWriteErrorAfterTheCountWasRaised) {
    StartSmallGame();
    f.save_file[0]->setCaption("File 1 : NO DATA");
    // A folder under the slot's name makes opening the file for writing fail, whatever the user's
    // permissions.
    std::filesystem::create_directory(SlotPath(1));
    SaveGameToSlot(0);
    ASSERT_EQ(hp.messageBoxes.size(), 2u);
    EXPECT_EQ(hp.messageBoxes[1].style, MsgOkExclamation);
    EXPECT_EQ(session.saveCount, 3);
    EXPECT_EQ(SlotCaption(1), "File 1 : NO DATA");
}

TEST_F(SaveSlotTest, TheCheckRejectsEachValueOutOfItsRange) {
    struct Case {
        const char* what;
        int record;
        std::int16_t value;
        SlotState state;
    };
    // Limits are tried in pairs where both sides matter, such as level 31 and 32. Records 15 to 26
    // are the block type flags, so 26 is type 11; 27 and 330 are the first and last cells.
    const Case cases[] = {
        {"normal game", 0, 0, SlotValid},      {"clear game", 0, 1, SlotValid},
        {"mode 2", 0, 2, SlotInvalid},         {"mode -1", 0, -1, SlotInvalid},
        {"level 31", 1, 31, SlotValid},        {"level 32", 1, 32, SlotInvalid},
        {"lines -1", 2, -1, SlotInvalid},      {"lines 32767", 2, 32767, SlotValid},
        {"score high -1", 3, -1, SlotInvalid}, {"score low -1", 4, -1, SlotInvalid},
        {"saves -1", 5, -1, SlotInvalid},      {"design 3", 6, 3, SlotInvalid},
        {"gray 64", 7, 64, SlotValid},         {"gray 65", 7, 65, SlotInvalid},
        {"speed -1", 8, -1, SlotInvalid},      {"next 11", 9, 11, SlotValid},
        {"next 12", 9, 12, SlotInvalid},       {"current 12", 10, 12, SlotInvalid},
        {"mouse 2", 11, 2, SlotInvalid},       {"preview 2", 12, 2, SlotInvalid},
        {"sound 3", 13, 3, SlotValid},         {"sound 4", 13, 4, SlotInvalid},
        {"size 7", 14, 7, SlotValid},          {"size 8", 14, 8, SlotInvalid},
        {"type 11 enabled", 26, 1, SlotValid}, {"enabled 2", 20, 2, SlotInvalid},
        {"enabled -1", 26, -1, SlotInvalid},   {"gray cell", 27, 13, SlotValid},
        {"cell 14", 200, 14, SlotInvalid},     {"last cell -1", 330, -1, SlotInvalid},
    };
    for (const Case& c : cases) {
        // Starts from a fresh valid record each time, so the verdict depends on the one changed
        // value.
        SlotValues values = ToSlotValues(ValidRecord());
        values[c.record] = c.value;
        EXPECT_EQ(CheckSlotRecord(FromSlotValues(values)), c.state) << c.what;
    }
}

TEST_F(SaveSlotTest, NoEnabledBlockTypeIsNoDataUnlessAValueIsOutOfRange) {
    SlotRecord r;
    EXPECT_EQ(CheckSlotRecord(r), SlotNoData);
    // Both conditions now hold, and the range error must win over the missing block types.
    r.level = 40;
    EXPECT_EQ(CheckSlotRecord(r), SlotInvalid);
}

TEST_F(SaveSlotTest, TheScanCaptionsEachSlotByItsFile) {
    const std::time_t stamp = 920322309;  // some evening in 1999
    SlotRecord invalid = ValidRecord();
    invalid.gameMode = 2;
    SlotRecord normal = ValidRecord();
    normal.lines = 37;
    SlotRecord clear = ValidRecord();
    clear.gameMode = ModeClear;
    clear.level = 4;
    WriteSlotValues(2, ToSlotValues(invalid));
    WriteSlotValues(3, ToSlotValues(normal));
    WriteSlotValues(4, ToSlotValues(clear));
    SlotValues header = ToSlotValues(normal);
    WriteSlotValues(5, header);
    // 30 bytes end just before record 15, the first block type flag. The flags then read as zero,
    // so the slot counts as having no data although its header is in range.
    std::filesystem::resize_file(SlotPath(5), 30);  // the 15 values in range, no block type
    for (int n = 3; n <= 4; ++n) {
        // Has to come after the files are written, since writing sets the modification time anew.
        const utimbuf times{stamp, stamp};
        ASSERT_EQ(utime(SlotPath(n).c_str(), &times), 0);
    }
    const GameSession before = session;

    for (std::int16_t n = 1; n <= 5; ++n)
        ScanSlot(n);

    const std::string time = LocalText(stamp);
    EXPECT_EQ(SlotCaption(1), "File 1 : NO DATA");
    EXPECT_EQ(SlotCaption(2), "File 2 : ERROR !!");
    EXPECT_EQ(SlotCaption(3), "File 3 : ノーマル型，LINE = 37 （" + time + "）");
    // Levels are stored from 0 and shown from 1, so the stored 4 reads as 5.
    EXPECT_EQ(SlotCaption(4), "File 4 : クリア型，LEVEL = 5 （" + time + "）");
    EXPECT_EQ(SlotCaption(5), "File 5 : NO DATA");
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(LoadCaption(n), SlotCaption(n)) << n;
    // A missing file is created empty; the session is not touched.
    EXPECT_TRUE(std::filesystem::exists(SlotPath(1)));
    EXPECT_EQ(std::filesystem::file_size(SlotPath(1)), 0u);
    EXPECT_EQ(session.wellCells, before.wellCells);
    EXPECT_EQ(session.lines, before.lines);
    EXPECT_EQ(session.grayLeft, 0);
}

TEST_F(SaveSlotTest, AFileReadsZerosPastItsEndAndIgnoresBytesBeyondTheSlot) {
    SlotValues values = ToSlotValues(ValidRecord());
    values[2] = 12;
    // The last record, 27 + 76 * 3 + 19 * 3 + 18, comes back as y 3, z 18, x 3. Being next to the
    // surplus bytes, it also shows that they don't spill into the slot.
    values[330] = 5;
    WriteSlotValues(1, values);
    std::vector<std::uint8_t> bytes = SlotBytes(1);
    bytes.resize(700, 0x7F);
    WriteSlotBytes(1, bytes);
    EXPECT_EQ(ReadSlotFile(1).lines, 12);
    EXPECT_EQ(ReadSlotFile(1).wellCells[3][18][3], 5);
    // An odd length: the last byte is the low byte of its record.
    WriteSlotBytes(2, {1, 0, 4, 0, 9});
    const SlotRecord shortRecord = ReadSlotFile(2);
    EXPECT_EQ(shortRecord.gameMode, 1);
    EXPECT_EQ(shortRecord.level, 4);
    EXPECT_EQ(shortRecord.lines, 9);
    EXPECT_EQ(shortRecord.savedScoreHigh, 0);
}

TEST_F(SaveSlotTest, AFileThatCannotBeOpenedFailsTheScan) {
    std::filesystem::create_directory(SlotPath(3));
    // The failure leaves ScanSlot as an exception, and the caption must still be as it was before
    // the call.
    EXPECT_THROW(ScanSlot(3), RecordsFailure);
    EXPECT_EQ(SlotCaption(3), "");
}
