/*
 * Exercises loading a save slot, from a full round trip to the cases where the load is refused.
 * LoadGameTest builds a known game, saves it, scrambles the session and then compares a snapshot
 * taken after the load with the one taken before. Tests that need values a normal save would not
 * produce write a slot record straight to disk. LoadRefusalTest reuses the same setup and snapshot
 * to show that a refused load leaves the current game, its clock and its music as they were.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/blocks.h"
#include "records/records.h"
#include "records/save_slots.h"
#include "tests/records_fixture.h"

namespace {

// Matches the whole command text, not a part of it.
bool Sent(const std::vector<std::string>& commands, const std::string& c) {
    return std::find(commands.begin(), commands.end(), c) != commands.end();
}

}  // namespace

class LoadGameTest : public RecordsTest {
  protected:
    // A game in progress: counters, options, a few settled cells and a falling block.
    void SetUpGame(std::int16_t mode) {
        session.gameState = GamePlaying;
        session.gameMode = mode;
        // Levels count from 0 here, so this 4 appears as "5" in the level label.
        session.level = mode == ModeClear ? 4 : 0;
        session.lines = 23;
        session.score = 1234567;
        session.saveCount = 1;
        session.blockDesign = 2;
        session.speedLines = 60;
        session.nextBlockType = 5;
        session.mouseOff = 1;
        session.nextHidden = 1;
        session.soundOff = 1;
        session.blockEnabled = {0, 1, 1, 0, 0, 1, 1, 1, 0, 0, 0, 1};
        // Set through the scroll bar so that its change event stores the size in the session,
        // which is where Snapshot reads it.
        f.scroll_bar.setValue(2);
        SetLayers(0, {{"#..g", "....", "##..", "...."}, {"....", ".#..", "....", "...g"}});
        // In clear mode the counter has to match the two 'g' cells placed above, because a load
        // recounts them. In normal mode the stored number comes back untouched, so a 9 that
        // matches nothing shows that no recount took place.
        session.grayLeft = mode == ModeClear ? 2 : 9;
        // Puts the block at height 12, well below the spawn area at 16 and 17, so a restart at the
        // top can be told from a block that kept its place.
        PlaceFallingBlock(7, 1, 1, 12);
    }
    // What a load must give back besides the falling block.
    struct Saved {
        // Snapshot fills these by position, so a field added or moved here needs the same change
        // in its return statement.
        std::int16_t mode, level, lines, saveCount, blockDesign, grayLeft, speedLines, next;
        std::int32_t score;
        std::int16_t mouseOff, nextHidden, soundOff, screenSize;
        std::array<std::int16_t, BlockTypeCount> enabled;
        std::vector<LayerRows> layers;
    };
    // Reads session values and well text alone; controls such as the scroll bar are compared
    // separately by the tests.
    Saved Snapshot() const {
        return {session.gameMode,   session.level,         session.lines,
                session.saveCount,  session.blockDesign,   session.grayLeft,
                session.speedLines, session.nextBlockType, session.score,
                session.mouseOff,   session.nextHidden,    session.soundOff,
                session.screenSize, session.blockEnabled,  {LayerText(0), LayerText(1)}};
    }
    // Something else on the screen: a fresh idle session with other options.
    void Scramble() {
        // The path is set aside and put back, so the reset wipes the game but not the session's
        // place on disk.
        const GameSession fresh;
        const std::string path = session.appPath;
        session = fresh;
        session.appPath = path;
        session.blockEnabled.fill(1);
        // Differs from the 1 that SetUpGame stores, as the size 6 below differs from its 2. A load
        // that skipped either value would leave the scrambled one visible.
        session.soundOff = 3;
        f.scroll_bar.setValue(6);
        // With the clock stopped here, a running timer after the load can only come from the load
        // itself.
        f.Timer1.setEnabled(false);
    }
};

TEST_F(LoadGameTest, ALoadGivesBackTheSavedGameInBothModes) {
    for (std::int16_t mode : {ModeNormal, ModeClear}) {
        SCOPED_TRACE(mode);
        SetUpGame(mode);
        SaveGameToSlot(2);
        const Saved saved = Snapshot();
        Scramble();

        LoadGameFromSlot(2);

        const Saved loaded = Snapshot();
        EXPECT_EQ(loaded.mode, saved.mode);
        EXPECT_EQ(loaded.level, saved.level);
        EXPECT_EQ(loaded.lines, 23);
        EXPECT_EQ(loaded.score, 1234567);
        // SetUpGame put 1 here; the round trip through the slot makes it 2.
        EXPECT_EQ(loaded.saveCount, 2);
        EXPECT_EQ(loaded.blockDesign, 2);
        EXPECT_EQ(loaded.grayLeft, saved.grayLeft);
        EXPECT_EQ(loaded.speedLines, 60);
        EXPECT_EQ(loaded.next, 5);
        EXPECT_EQ(loaded.mouseOff, 1);
        EXPECT_EQ(loaded.nextHidden, 1);
        EXPECT_EQ(loaded.soundOff, 1);
        EXPECT_EQ(loaded.screenSize, 2);
        EXPECT_EQ(f.scroll_bar.value(), 2);
        EXPECT_EQ(loaded.enabled, saved.enabled);
        EXPECT_EQ(loaded.layers, saved.layers);
        // The falling block starts afresh at the top, with the saved type.
        EXPECT_EQ(session.currentBlockType, 7);
        // The place where the block was falling at the save. The block is not kept as a settled
        // cell, so nothing may remain here.
        EXPECT_EQ(session.wellCells[1][12][1], CellEmpty);
        const BlockShape& shape = BlockTable[7];
        EXPECT_EQ(session.lastCube, shape.lastCube);
        // lastCube is the index of the last cube, not their number, hence the <=.
        for (int i = 0; i <= session.lastCube; ++i) {
            // Layers 16 and up are the spawn area, which shows that the block did not resume at
            // height 12.
            EXPECT_GE(session.cubeZ[i], 16);
            EXPECT_EQ(session.wellMarks[session.cubeY[i]][session.cubeZ[i]][session.cubeX[i]],
                      MarkFalling);
        }
        EXPECT_EQ(session.gameState, GamePlaying);
        EXPECT_TRUE(f.Timer1.enabled());
        EXPECT_EQ(f.Timer1.interval(), 400);  // the fall interval of 60 counted layers
    }
}

TEST_F(LoadGameTest, ALoadStartsTheGameWithTheControlsOfARunningGame) {
    SetUpGame(ModeClear);
    SaveGameToSlot(0);
    Scramble();
    // After a game over that was paused in the cross-section display.
    session.gameOver = 1;
    session.sectionLayer = 5;
    // A mark left over from the section display, placed outside the spawn area so that clearing it
    // cannot be a side effect of the new block.
    session.wellMarks[0][3][0] = MarkHidden;
    f.g_o0.setVisible(true);
    f.g_o1.setVisible(true);
    f.lblPause.setVisible(true);
    f.s_button.setEnabled(false);
    f.start.setEnabled(false);

    LoadGameFromSlot(0);

    // Slot indexes start at 0 while the names shown to the player start at 1, so slot 0 is "File
    // 1".
    EXPECT_EQ(hp.messageBoxes.back().text, "File 1 の内容を開きますか？");
    EXPECT_EQ(hp.messageBoxes.back().style, MsgOkCancelQuestion);
    EXPECT_EQ(session.gameOver, 0);
    EXPECT_EQ(session.sectionLayer, 0);
    EXPECT_EQ(session.wellMarks[0][3][0], MarkNone);
    for (Control* c : std::initializer_list<Control*>{&f.g_o0, &f.g_o1, &f.lblPause}) {
        EXPECT_FALSE(c->visible()) << c->name();
    }
    for (Control* c :
         std::initializer_list<Control*>{&f.s_button, &f.start, &f.pro_button, &f.rot_button,
                                         &f.change_view, &f.profile_view, &f.save, &f.l_level}) {
        EXPECT_TRUE(c->enabled()) << c->name();
    }
    // What chooses the mode or opens the options is locked while a game runs.
    for (Control* c : std::initializer_list<Control*>{&f.title0, &f.option, &f.mode_frame,
                                                      &f.normal_mode, &f.clear_mode, &f.g_m}) {
        EXPECT_FALSE(c->enabled()) << c->name();
    }
    EXPECT_EQ(f.s_button.caption(), "一時停止");
    EXPECT_EQ(f.start.caption(), "一時停止");
    // The session keeps "off" and "hidden" flags while the menus show the opposite, so the stored
    // 1 means an unchecked item.
    EXPECT_FALSE(f.mouse_ctrl.checked());
    EXPECT_FALSE(f.next_visible.checked());
    EXPECT_TRUE(f.main.hasFocus());
}

TEST_F(LoadGameTest, TheLoadedModeSetsTheModeControls) {
    SetUpGame(ModeClear);
    SaveGameToSlot(0);
    // The second game goes to another slot, so the two loads below switch the mode controls first
    // to clear mode and then back.
    SetUpGame(ModeNormal);
    SaveGameToSlot(1);
    Scramble();

    LoadGameFromSlot(0);
    EXPECT_TRUE(f.clear_m.checked());
    EXPECT_FALSE(f.normal_m.checked());
    EXPECT_TRUE(f.clear_mode.value());
    EXPECT_TRUE(f.l_level.enabled());
    EXPECT_EQ(f.level_label.caption(), "5");

    LoadGameFromSlot(1);
    EXPECT_FALSE(f.clear_m.checked());
    EXPECT_TRUE(f.normal_m.checked());
    EXPECT_TRUE(f.normal_mode.value());
    EXPECT_FALSE(f.l_level.enabled());
    // Levels do not apply in normal mode: the label must be emptied, or the "5" from the previous
    // load would stay.
    EXPECT_EQ(f.level_label.caption(), "");
}

TEST_F(LoadGameTest, TheLoadedSoundOptionsSetTheMenusAndTheMusic) {
    struct Case {
        std::int16_t soundOff;
        bool bgm, effects, plays;
    };
    // The value works as two bits: 1 silences the effects and 2 silences the music, so 3 silences
    // both and 0 neither.
    const Case cases[] = {{0, true, true, true},
                          {1, true, false, true},
                          {2, false, true, false},
                          {3, false, false, false}};
    for (const Case& c : cases) {
        SlotRecord r = ValidRecord();
        r.soundOff = c.soundOff;
        // File numbers start at 1 and slot indexes at 0, so this writes the file that
        // LoadGameFromSlot(0) reads.
        WriteSlotValues(1, ToSlotValues(r));
        hp.mciCommands.clear();
        LoadGameFromSlot(0);
        EXPECT_EQ(f.snd_MIDI.checked(), c.bgm) << c.soundOff;
        EXPECT_EQ(f.snd_wave.checked(), c.effects) << c.soundOff;
        // The music is rewound whether or not it will play. The search for "play bgm" starts from
        // this point, so a play sent before the rewind does not count.
        const auto rewind =
            std::find(hp.mciCommands.begin(), hp.mciCommands.end(), "seek bgm to start");
        // Has to be an ASSERT: without a rewind the next search would run over an empty range, and
        // the cases that expect no music would pass for the wrong reason.
        ASSERT_NE(rewind, hp.mciCommands.end()) << c.soundOff;
        EXPECT_EQ(std::find(rewind, hp.mciCommands.end(), "play bgm") != hp.mciCommands.end(),
                  c.plays)
            << c.soundOff;
    }
}

TEST_F(LoadGameTest, TheLoadedSizeSetsTheSizeMenus) {
    struct Case {
        std::int16_t size;
        bool smaller, larger;
    };
    // The two ends and one size between them: a menu is disabled just where its direction has no
    // further step.
    for (const Case& c : {Case{0, false, true}, Case{3, true, true}, Case{7, true, false}}) {
        SlotRecord r = ValidRecord();
        r.screenSize = c.size;
        WriteSlotValues(1, ToSlotValues(r));
        LoadGameFromSlot(0);
        EXPECT_EQ(f.scroll_bar.value(), c.size);
        EXPECT_EQ(f.small_size.enabled(), c.smaller) << c.size;
        EXPECT_EQ(f.large_size.enabled(), c.larger) << c.size;
    }
}

TEST_F(LoadGameTest, TheSpawnAreaOfTheSlotIsEmptiedForTheNewBlock) {
    SlotRecord r = ValidRecord();
    r.currentBlockType = 8;  // a single cube
    // Fills layer 16 from wall to wall, including the rows y = 0 and y = 3 that lie outside the
    // spawn area, so the test sees both what is emptied and what must survive.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            r.wellCells[y][16][x] = 3;
    r.wellCells[1][17][3] = 3;
    WriteSlotValues(1, ToSlotValues(r));
    LoadGameFromSlot(0);
    int falling = 0;
    for (int y = 1; y <= 2; ++y)
        for (int z = 16; z <= 17; ++z)
            for (int x = 0; x < 4; ++x) {
                // The loops cover the 2 * 2 * 4 = 16 cells of the spawn area. One holds the new
                // cube and the other 15 must be empty.
                if (session.wellMarks[y][z][x] == MarkFalling)
                    ++falling;
                else
                    EXPECT_EQ(session.wellCells[y][z][x], CellEmpty) << y << z << x;
            }
    EXPECT_EQ(falling, 1);
    // The cube of type 8 starts at y = 2, z = 16, x = 1, where a settled 3 was stored; 9 is the
    // value its own cell gets.
    EXPECT_EQ(session.wellCells[2][16][1], 9);
    // Outside the spawn area the cells stay.
    EXPECT_EQ(session.wellCells[0][16][0], 3);
    EXPECT_EQ(session.wellCells[3][16][3], 3);
}

TEST_F(LoadGameTest, AClearModeGrayCounterThatDisagreesWithTheWellFollowsTheCells) {
    struct Case {
        std::int16_t mode, storedCounter, loadedCounter;
    };
    // The well below holds two gray cells. In clear mode a stored 7 or 0 therefore loads as 2,
    // while normal mode keeps its 7.
    for (const Case& c : {Case{ModeClear, 2, 2}, Case{ModeClear, 7, 2}, Case{ModeClear, 0, 2},
                          Case{ModeNormal, 7, 7}}) {
        SlotRecord r = ValidRecord();
        r.gameMode = c.mode;
        r.grayLeft = c.storedCounter;
        r.wellCells[0][0][0] = CellGray;
        r.wellCells[3][2][1] = CellGray;
        WriteSlotValues(1, ToSlotValues(r));
        LoadGameFromSlot(0);
        EXPECT_EQ(session.grayLeft, c.loadedCounter) << c.mode << " " << c.storedCounter;
    }
}

TEST_F(LoadGameTest, AWellWithMoreGrayCellsThanAnyLevelKeepsTheCounterInItsRange) {
    SlotRecord r = ValidRecord();
    r.gameMode = ModeClear;
    r.grayLeft = 64;
    for (int z = 0; z < 5; ++z)  // 5 layers of 16: more than the last level's 64
        for (auto& row : r.wellCells) row[z].fill(CellGray);
    WriteSlotValues(1, ToSlotValues(r));
    LoadGameFromSlot(0);
    // The recount finds 5 * 16 = 80 gray cells, but the counter stops at 64, the most a level can
    // have.
    EXPECT_EQ(session.grayLeft, 64);
}

// Adds a known running or paused game and the check that a refused load left it alone.
class LoadRefusalTest : public LoadGameTest {
  protected:
    // A paused or running game with its clock and music as the state wants.
    void Begin(GameState state) {
        SetUpGame(ModeNormal);
        // SetUpGame always leaves the game playing, so the wanted state has to be set after it.
        session.gameState = state;
        f.Timer1.setEnabled(state == GamePlaying);
        // Held on purpose: ExpectUnchanged wants SpaceUp, so the load has to release the key even
        // when it is refused.
        session.spaceState = SpaceHeld;
        // Drops what the setup itself sent or showed, so the later counts cover the load alone.
        hp.mciCommands.clear();
        hp.messageBoxes.clear();
    }
    void ExpectUnchanged(const Saved& before) {
        const Saved after = Snapshot();
        EXPECT_EQ(after.layers, before.layers);
        EXPECT_EQ(after.lines, before.lines);
        EXPECT_EQ(after.score, before.score);
        EXPECT_EQ(after.screenSize, before.screenSize);
        EXPECT_EQ(after.soundOff, before.soundOff);
        // The falling block must still be where SetUpGame placed it, not restarted at the top as
        // after a successful load.
        EXPECT_EQ(session.wellMarks[1][12][1], MarkFalling);
        EXPECT_EQ(session.spaceState, SpaceUp);
        EXPECT_EQ(f.save_file[0]->caption(), "");
    }
};

TEST_F(LoadRefusalTest, ARefusedLoadShowsWhyAndLeavesTheGameAsItWas) {
    SlotRecord invalid = ValidRecord();
    // Sizes run from 0 to 7, so one value just past the end makes the whole record invalid.
    invalid.screenSize = 8;
    struct Case {
        const char* what;
        std::function<void()> prepare;
        int answer;
        std::vector<std::string> messages;  // after the question
    };
    const std::string noData = "このファイルにはデータが\r\n保存されていません。";
    // The cases cover a declined question, a slot without a file, a record that fails its checks,
    // and a directory standing where the file should be. The last gives the same message as an
    // empty slot, not the one for invalid data.
    const Case cases[] = {
        {"cancel", [] {}, MsgResultCancel, {}},
        {"empty", [] {}, MsgResultOk, {noData}},
        {"invalid",
         [&] { WriteSlotValues(1, ToSlotValues(invalid)); },
         MsgResultOk,
         {"このファイルからデータを\r\n読み込むことができません。"}},
        {"unreadable",
         [&] { std::filesystem::create_directory(SlotPath(1)); },
         MsgResultOk,
         {noData}},
    };
    for (const Case& c : cases) {
        for (GameState state : {GamePlaying, GamePaused}) {
            SCOPED_TRACE(std::string(c.what) + (state == GamePlaying ? " playing" : " paused"));
            // The case before may have left a file or a directory at this path, and a load can
            // create an empty file there.
            std::filesystem::remove_all(SlotPath(1));
            c.prepare();
            Begin(state);
            const Saved before = Snapshot();
            hp.messageBoxAnswers = {c.answer};
            LoadGameFromSlot(0);
            // One box for the question plus the expected messages. An ASSERT, because the loop
            // below indexes the boxes by that number.
            ASSERT_EQ(hp.messageBoxes.size(), 1 + c.messages.size());
            for (std::size_t i = 0; i < c.messages.size(); ++i) {
                EXPECT_EQ(hp.messageBoxes[1 + i].text, c.messages[i]);
                EXPECT_EQ(hp.messageBoxes[1 + i].style, MsgOkExclamation);
            }
            ExpectUnchanged(before);
            EXPECT_EQ(session.gameState, state);
            EXPECT_EQ(f.Timer1.enabled(), state == GamePlaying);
            // A refused load starts the music again for a running game and keeps it silent for a
            // paused one. The stored sound option 1 mutes the effects alone, so the music is free
            // to play.
            EXPECT_EQ(Sent(hp.mciCommands, "play bgm"), state == GamePlaying);
        }
    }
}

TEST_F(LoadRefusalTest, ASlotDeletedAfterStartUpIsCreatedEmptyAndRefused) {
    Begin(GamePlaying);
    // No file was written for index 4, which belongs to file 5. The load creates it with a length
    // of 0, and an empty file is then refused as holding no data.
    LoadGameFromSlot(4);
    EXPECT_TRUE(std::filesystem::exists(SlotPath(5)));
    EXPECT_EQ(std::filesystem::file_size(SlotPath(5)), 0u);
    EXPECT_EQ(hp.messageBoxes.back().text, "このファイルにはデータが\r\n保存されていません。");
}
