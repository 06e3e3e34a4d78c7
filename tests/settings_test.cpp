/*
 * Checks the settings store, the reading of options at start-up, the finishing of the main window
 * and the writing of options at shutdown. Stored text passes through LoadSettings into the session
 * and the window's controls; closing the window writes the session's options back as text. Loops
 * that need a fresh window call RecreateForm1, then store or set their inputs, and only then call
 * LoadSettings. They reach the new window through form1() instead of the fixture's f. The session
 * and the host hp are shared, so some loops clear what an earlier pass left there.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/blocks.h"
#include "shell/sound.h"
#include "shell/startup.h"
#include "tests/settings_fixture.h"

namespace {

using Mask = std::array<std::int16_t, BlockTypeCount>;

// Type i is bit i, so types 0 and 11 give 1 + 2048 = 2049. Each flag must be 0 or 1, or its bits
// would spill into those of other types.
std::int32_t EnabledMask() {
    std::int32_t mask = 0;
    for (int i = 0; i < BlockTypeCount; ++i)
        mask |= session.blockEnabled[i] << i;
    return mask;
}

// The option in force for a key, in its stored form (block types as their bit mask).
std::int32_t OptionInForce(const std::string& key) {
    if (key == "block") return EnabledMask();
    if (key == "design") return session.blockDesign;
    if (key == "mode") return session.gameMode;
    if (key == "mouse") return session.mouseOff;
    if (key == "next") return session.nextHidden;
    if (key == "size") return session.screenSize;
    if (key == "sound") return session.soundOff;
    // A mistyped key in a table of cases fails the test here instead of comparing some other
    // option.
    throw std::invalid_argument(key);
}

// Records the controls' state at the moment the main window becomes visible.
struct ShownState : ControlObserver {
    bool shown = false;
    bool clearSelected = false, normalSelected = false, clearChecked = false, normalChecked = false;
    void propertyChanged(Control& c, Prop what) override {
        // Only the first change to visible is recorded; later ones must not overwrite the state
        // seen at that moment.
        if (what != Prop::Visible || !c.visible() || shown) return;
        Form1& f = form1();
        shown = true;
        clearSelected = f.clear_mode.value();
        normalSelected = f.normal_mode.value();
        clearChecked = f.clear_m.checked();
        normalChecked = f.normal_m.checked();
    }
};

}  // namespace

// --- the store itself

TEST_F(SettingsTest, StoreGivesTheDefaultForAMissingKeyAndKeepsTextAsWritten) {
    EXPECT_EQ(GetSetting("VULMEK", "Hi_name_n", "0", "none yet"), "none yet");
    SaveSetting("VULMEK", "Hi_name_n", "0", "やまだ, 1 号");
    // An empty text is a stored value. Reading it gives "" and not the default, which is for keys
    // that were never written.
    SaveSetting("VULMEK", "Hi_name_n", "1", "");
    EXPECT_EQ(GetSetting("VULMEK", "Hi_name_n", "0", "none yet"), "やまだ, 1 号");
    EXPECT_EQ(GetSetting("VULMEK", "Hi_name_n", "1", "none yet"), "");
    // The same key in another section is a separate entry, so the default comes back.
    EXPECT_EQ(GetSetting("VULMEK", "Hi_name_c", "0", "other section"), "other section");
}

TEST_F(SettingsTest, StoreIsAnIniFileNamedForTheApplication) {
    Store("block", "2049");
    std::ifstream file(folder + "/VULMEK/VULMEK.ini");
    ASSERT_TRUE(file.is_open());
    std::stringstream text;
    text << file.rdbuf();
    // The key must stand directly below its section line, written without blanks around the equals
    // sign.
    EXPECT_NE(text.str().find("[Setting]\nblock=2049\n"), std::string::npos) << text.str();
}

// --- reading the options

TEST_F(SettingsTest, FirstRunWithoutStoredOptionsUsesTheDefaults) {
    LoadSettings();
    // As a mask this is 3871, which is 4095 less the bits of types 5, 6 and 7 (32 + 64 + 128).
    EXPECT_EQ(session.blockEnabled, (Mask{1, 1, 1, 1, 1, 0, 0, 0, 1, 1, 1, 1}));
    EXPECT_EQ(session.blockDesign, 2);
    EXPECT_EQ(session.gameMode, ModeNormal);
    EXPECT_TRUE(f.normal_mode.value());
    EXPECT_FALSE(f.clear_mode.value());
    EXPECT_TRUE(f.normal_m.checked());
    EXPECT_FALSE(f.clear_m.checked());
    EXPECT_EQ(session.mouseOff, 0);
    // Mouse, preview and sound are kept as "off" values while the menus show what is on, so a 0 in
    // the session means a check mark.
    EXPECT_TRUE(f.mouse_ctrl.checked());
    EXPECT_EQ(session.nextHidden, 0);
    EXPECT_TRUE(f.next_visible.checked());
    EXPECT_EQ(session.screenSize, 0);
    EXPECT_EQ(f.scroll_bar.value(), 0);
    // Size 0 is the smallest, so there is nothing smaller to choose.
    EXPECT_FALSE(f.small_size.enabled());
    EXPECT_TRUE(f.large_size.enabled());
    EXPECT_EQ(session.soundOff, 0);
    EXPECT_TRUE(f.snd_MIDI.checked());
    EXPECT_TRUE(f.snd_wave.checked());
    EXPECT_TRUE(f.visible());
}

TEST_F(SettingsTest, StoredTextsGiveTheOptionOrItsDefaultNeverTheNearestBound) {
    struct Case {
        const char* key;
        const char* stored;
        std::int32_t inForce;
    };
    // Fractions round to the nearest whole number, halves to the even one: block 2.5 gives 2 and
    // 3.5 gives 4. A value out of range gives the default and not the nearest limit, so size 8
    // gives 0, not 7; block 0.6 counts as below 1 and is not rounded up to it. Numbers beyond 16
    // bits must not wrap round into the range: 65537 would become 1, 65543 would become 7, and
    // 65539 and -65533 would both become 3.
    const Case cases[] = {
        {"block", "0", 3871},       {"block", "4096", 3871},  {"block", "4095", 4095},
        {"block", "1", 1},          {"block", "2048", 2048},  {"block", "-1", 3871},
        {"block", "letters", 3871}, {"block", "99999", 3871}, {"block", "0.6", 3871},
        {"block", "2.5", 2},        {"block", "3.5", 4},      {"block", " 17 ", 17},
        {"design", "3", 2},         {"design", "-1", 2},      {"design", "0", 0},
        {"design", "1", 1},         {"design", "abc", 2},     {"design", "99999", 2},
        {"design", "0.5", 0},       {"design", "1.5", 2},     {"design", "-0.5", 0},
        {"design", "+1", 1},        {"design", "1e0", 1},     {"design", "--1", 2},
        {"design", "", 2},          {"design", "inf", 2},     {"design", "1x", 2},
        {"mode", "2", 0},           {"mode", "1", 1},         {"mode", "one", 0},
        {"mode", "99999", 0},       {"mode", "1.5", 0},       {"mode", "0.5", 0},
        {"mouse", "1", 1},          {"mouse", "2", 0},        {"mouse", "x", 0},
        {"mouse", "65537", 0},      {"next", "1", 1},         {"next", "2", 0},
        {"next", "yes", 0},         {"next", "99999", 0},     {"size", "8", 0},
        {"size", "7", 7},           {"size", "3", 3},         {"size", "6.5", 6},
        {"size", "7.5", 0},         {"size", "big", 0},       {"size", "65543", 0},
        {"sound", "4", 0},          {"sound", "3", 3},        {"sound", "65539", 0},
        {"sound", "-65533", 0},     {"sound", "loud", 0},     {"sound", "99999", 0},
    };
    for (const Case& c : cases) {
        // A new window for each case, so that no control keeps the state of the case before.
        RecreateForm1();
        Store(c.key, c.stored);
        LoadSettings();
        EXPECT_EQ(OptionInForce(c.key), c.inForce) << c.key << " \"" << c.stored << "\"";
        // Blanked so that this text is not in force during the next case, which may test another
        // key.
        Store(c.key, "");
    }
}

TEST_F(SettingsTest, BlockTypesComeFromTheBitsOfTheStoredMask) {
    struct Case {
        const char* stored;
        Mask enabled;
    };
    // A mask of 0 would leave no type to draw, so it gives the default set. 2049 is 2048 + 1, the
    // first and the last type.
    const Case cases[] = {
        {"4095", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {"1", {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"2048", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
        {"2049", {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
        {"0", {1, 1, 1, 1, 1, 0, 0, 0, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        Store("block", c.stored);
        LoadSettings();
        EXPECT_EQ(session.blockEnabled, c.enabled) << c.stored;
    }
}

TEST_F(SettingsTest, TheFirstNextBlockIsDrawnFromTheStoredTypes) {
    // Only type 11 is enabled, so the random draw has a single possible result. It also shows that
    // the types are read before the draw.
    Store("block", "2048");
    // Leftovers of a game, to show that loading the settings also resets the session and the fall
    // clock.
    session.score = 120;
    session.lines = 4;
    f.Timer1.setInterval(250);
    LoadSettings();
    EXPECT_EQ(session.nextBlockType, 11);
    EXPECT_EQ(session.score, 0);
    EXPECT_EQ(session.lines, 0);
    EXPECT_EQ(session.gameState, GameIdle);
    EXPECT_EQ(f.Timer1.interval(), 1000);
    EXPECT_FALSE(f.Timer1.enabled());
}

TEST_F(SettingsTest, ClearModeIsSelectedAndCheckedBeforeTheWindowShows) {
    ShownState state;
    f.observer = &state;
    Store("mode", "1");
    LoadSettings();
    // The observer is a local object that ends before the fixture's window does, so it must be
    // detached here.
    f.observer = nullptr;
    // Without this check the fields would merely hold their initial false.
    ASSERT_TRUE(state.shown);
    EXPECT_TRUE(state.clearSelected);
    EXPECT_FALSE(state.normalSelected);
    EXPECT_TRUE(state.clearChecked);
    EXPECT_FALSE(state.normalChecked);
    EXPECT_EQ(session.gameMode, ModeClear);
}

TEST_F(SettingsTest, OutOfRangeModeLeavesNormalModeSelected) {
    Store("mode", "2");
    LoadSettings();
    EXPECT_TRUE(f.normal_mode.value());
    EXPECT_FALSE(f.clear_mode.value());
    EXPECT_TRUE(f.normal_m.checked());
    EXPECT_FALSE(f.clear_m.checked());
}

TEST_F(SettingsTest, MenuCheckMarksShowTheStoredOptions) {
    struct Case {
        const char* key;
        const char* stored;
        bool mouse, next, bgm, effects;
    };
    // Each check mark is the opposite of its stored "off" value. The sound option combines two
    // switches: 1 turns the effects off, 2 the music, 3 both. A 4 is out of range and gives 0,
    // with both on.
    const Case cases[] = {
        {"mouse", "1", false, true, true, true}, {"mouse", "0", true, true, true, true},
        {"next", "1", true, false, true, true},  {"next", "0", true, true, true, true},
        {"sound", "0", true, true, true, true},  {"sound", "1", true, true, true, false},
        {"sound", "2", true, true, false, true}, {"sound", "3", true, true, false, false},
        {"sound", "4", true, true, true, true},
    };
    for (const Case& c : cases) {
        RecreateForm1();
        Store(c.key, c.stored);
        LoadSettings();
        // f belongs to the fixture, while this pass works on the window that was just recreated.
        Form1& g = form1();
        const std::string what = std::string(c.key) + " " + c.stored;
        EXPECT_EQ(g.mouse_ctrl.checked(), c.mouse) << what;
        EXPECT_EQ(g.next_visible.checked(), c.next) << what;
        EXPECT_EQ(g.snd_MIDI.checked(), c.bgm) << what;
        EXPECT_EQ(g.snd_wave.checked(), c.effects) << what;
        Store(c.key, "");
    }
}

TEST_F(SettingsTest, ReadingTheSoundOptionPlaysAndStopsNothing) {
    // Sound fully on is the telling case, since an option that acted at once would start the music
    // here.
    Store("sound", "0");
    LoadSettings();
    EXPECT_TRUE(hp.mciCommands.empty());
    EXPECT_TRUE(hp.wavesPlayed.empty());
    // Timer3 runs along with the music, as the shutdown tests show, so it must be off as well.
    EXPECT_FALSE(f.Timer3.enabled());
}

TEST_F(SettingsTest, SizeMenusAndScrollBarFollowTheStoredSize) {
    struct Case {
        const char* stored;
        int size;
        bool smaller, larger;
    };
    // Only the two ends of the range disable a menu entry: size 0 the smaller one, size 7 the
    // larger one. The stored 8 falls back to 0 and is not held at 7.
    const Case cases[] = {
        {"0", 0, false, true}, {"1", 1, true, true},  {"6", 6, true, true},
        {"7", 7, true, false}, {"8", 0, false, true},
    };
    for (const Case& c : cases) {
        RecreateForm1();
        Store("size", c.stored);
        LoadSettings();
        Form1& g = form1();
        EXPECT_EQ(session.screenSize, c.size) << c.stored;
        EXPECT_EQ(g.scroll_bar.value(), c.size) << c.stored;
        EXPECT_EQ(g.small_size.enabled(), c.smaller) << c.stored;
        EXPECT_EQ(g.large_size.enabled(), c.larger) << c.stored;
    }
}

// --- finishing the window

TEST_F(SettingsTest, FontSizesKeepTheirPixelSizeOnEveryScreen) {
    struct Case {
        float twipsX;
        float buttons, frame, options, values, captions;
    };
    // The sizes at 15 twips per pixel are the base. Others are scaled by twips / 15 and cut to a
    // whole number: 10 gives 10 * 12 / 15 = 8 at 12 twips, and 9.6, cut to 9, at 14.4.
    const Case cases[] = {{15, 10, 8, 9, 14, 9}, {12, 8, 6, 7, 11, 7}, {14.4f, 9, 7, 8, 13, 8}};
    for (const Case& c : cases) {
        RecreateForm1();
        // Must be set before LoadSettings, which reads the scale while it sets the fonts.
        hp.twipsX = c.twipsX;
        LoadSettings();
        Form1& g = form1();
        for (Control* b : {&g.s_button, &g.re_button, &g.pro_button, &g.rot_button}) {
            EXPECT_EQ(b->font().size, c.buttons) << b->name() << " at " << c.twipsX;
        }
        EXPECT_EQ(g.mode_frame.font().size, c.frame) << c.twipsX;
        for (Control* o : {&g.normal_mode, &g.clear_mode}) {
            EXPECT_EQ(o->font().size, c.options) << o->name() << " at " << c.twipsX;
        }
        for (Control* l : {&g.level_label, &g.line_label, &g.score_label}) {
            EXPECT_EQ(l->font().size, c.values) << l->name() << " at " << c.twipsX;
        }
        for (Control* l : {&g.l_level, &g.l_line, &g.l_score}) {
            EXPECT_EQ(l->font().size, c.captions) << l->name() << " at " << c.twipsX;
        }
    }
}

TEST_F(SettingsTest, ModeButtonsArePlacedInTwipsInsideTheirFrame) {
    struct Bounds {
        int width, height, left, top;
    };
    struct Case {
        float twipsX, twipsY;
        Bounds normal, clear;
    };
    // In pixels both buttons are 81 by 12, at left 8 and at top 16 or 32. At 14.4 twips the width
    // is 81 * 14.4 = 1166.4, so 1166, but the height is 12 * 14 = 168, because the vertical scale
    // has already become 14.
    const Case cases[] = {
        {15, 15, {1215, 180, 120, 240}, {1215, 180, 120, 480}},
        {12, 12, {972, 144, 96, 192}, {972, 144, 96, 384}},
        // Horizontal products rounded to the nearest twip; the vertical scale rounded first.
        {14.4f, 14.4f, {1166, 168, 115, 224}, {1166, 168, 115, 448}},
        // Halves go to the even neighbour: 1012.5 gives 1012, a vertical 12.5 gives 12.
        {12.5f, 12.5f, {1012, 144, 100, 192}, {1012, 144, 100, 384}},
    };
    for (const Case& c : cases) {
        RecreateForm1();
        hp.twipsX = c.twipsX;
        hp.twipsY = c.twipsY;
        LoadSettings();
        Form1& g = form1();
        for (auto [button, want] :
             {std::pair{&g.normal_mode, c.normal}, std::pair{&g.clear_mode, c.clear}}) {
            const Bounds got{button->width(), button->height(), button->left(), button->top()};
            EXPECT_EQ(got.width, want.width) << button->name() << " at " << c.twipsX;
            EXPECT_EQ(got.height, want.height) << button->name() << " at " << c.twipsX;
            EXPECT_EQ(got.left, want.left) << button->name() << " at " << c.twipsX;
            EXPECT_EQ(got.top, want.top) << button->name() << " at " << c.twipsX;
        }
    }
}

TEST_F(SettingsTest, OffScreenPicturesGetTheirSizesAndStartBlank) {
    // The background is already in bgd when the window is created; sizing must keep it.
    Bitmap background(120, 389, ColorDarkGray);
    // One odd pixel makes the picture recognisable, so a blank one of the same size and colour
    // would not pass for it.
    background.setPixel(7, 300, ColorBlack);
    f.bgd.image = background;
    LoadSettings();
    for (int i = 0; i < 32; ++i) {
        const PictureBox& w = *f.work[i];
        EXPECT_EQ(w.width(), 30) << w.name();
        EXPECT_EQ(w.height(), 266) << w.name();
        EXPECT_EQ(w.image, Bitmap(30, 266, ColorWhite)) << w.name();
    }
    // This box, bgd and nextpic(1) are 4 larger each way than their pictures, 124 by 393 around
    // 120 by 389. The boxes work(0) to work(31) have pictures of their full size.
    EXPECT_EQ(f.work[32]->width(), 124);
    EXPECT_EQ(f.work[32]->height(), 393);
    // work(32) already holds the first frame, composed on the background.
    EXPECT_EQ(f.work[32]->image.width(), 120);
    EXPECT_EQ(f.work[32]->image.height(), 389);
    EXPECT_EQ(f.bgd.width(), 124);
    EXPECT_EQ(f.bgd.height(), 393);
    // Compares size and all pixels, so a background that was cleared while its box was resized
    // fails here.
    EXPECT_EQ(f.bgd.image, background);
    EXPECT_EQ(f.nextpic[1].width(), 115);
    EXPECT_EQ(f.nextpic[1].height(), 119);
    EXPECT_EQ(f.nextpic[1].image, Bitmap(111, 115, ColorWhite));
    for (const PictureBox* p : {f.work[0].get(), f.work[32].get(), &f.bgd, &f.nextpic[1]}) {
        EXPECT_EQ(p->left(), 0) << p->name();
        EXPECT_EQ(p->top(), 0) << p->name();
        EXPECT_FALSE(p->visible()) << p->name();
    }
}

TEST_F(SettingsTest, WindowIsCentredOnTheScreenWithItsOuterSize) {
    struct Case {
        float twips;
        int screenW, screenH;
    };
    const Case cases[] = {{15, 1920, 1080}, {12, 1366, 768}};
    for (const Case& c : cases) {
        RecreateForm1();
        hp.twipsX = hp.twipsY = c.twips;
        hp.screenWidthPx = c.screenW;
        hp.screenHeightPx = c.screenH;
        Form1& g = form1();
        // The frame makes the outer size larger than the client area, so centring by the client
        // size would give another position.
        g.setFrameExtent(6, 45);
        g.setClientSize(345, 471);  // what the layout keeps when it sets no size
        LoadSettings();
        // A window without a size could be centred too, which would prove nothing.
        ASSERT_GT(g.outerWidth(), 0);
        // Screen and window are both measured in twips. The position is a whole number, so an odd
        // difference may leave it half a twip off.
        EXPECT_NEAR(g.outerLeft(), (hp.screenWidthTwips() - g.outerWidth()) / 2.0, 0.5);
        EXPECT_NEAR(g.outerTop(), (hp.screenHeightTwips() - g.outerHeight()) / 2.0, 0.5);
    }
}

TEST_F(SettingsTest, BannersAreHiddenAndTheWindowIsShownLast) {
    // The banners are switched on first, so that finding them hidden afterwards is the work of
    // LoadSettings.
    for (Label* banner : {&f.g_o0, &f.g_o1, &f.lblPause})
        banner->setVisible(true);
    EXPECT_FALSE(f.visible());
    LoadSettings();
    for (Label* banner : {&f.g_o0, &f.g_o1, &f.lblPause}) {
        EXPECT_FALSE(banner->visible()) << banner->name();
    }
    EXPECT_TRUE(f.visible());
}

// --- shutdown

class ShutdownTest : public SettingsTest {
  protected:
    // Options unlike the defaults, so that every written value shows.
    void SetOptions() {
        session.blockEnabled = Mask{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
        session.blockDesign = 1;
        session.gameMode = ModeClear;
        session.mouseOff = 1;
        session.nextHidden = 1;
        session.screenSize = 5;
        // Zero is also the default, but a key that was never written reads as "(none)", so the
        // written "0" still shows. With the music on, closing also has a "stop bgm" to send.
        session.soundOff = 0;
    }
    void ExpectOptionsWritten() {
        EXPECT_EQ(Stored("block"), "2049");
        EXPECT_EQ(Stored("design"), "1");
        EXPECT_EQ(Stored("mode"), "1");
        EXPECT_EQ(Stored("mouse"), "1");
        EXPECT_EQ(Stored("next"), "1");
        EXPECT_EQ(Stored("size"), "5");
        EXPECT_EQ(Stored("sound"), "0");
    }
    void StartPlaying() {
        PlaceFallingBlock(8, 1, 2, 16);
        session.gameState = GamePlaying;
        // Space is down, so the tests can see whether a cancelled close lets go of it.
        session.spaceState = SpaceHeld;
        f.Timer1.setEnabled(true);
    }
};

TEST_F(ShutdownTest, ClosingWithoutAGameAsksNothingAndStoresTheOptions) {
    // The window's own close and the End menu must lead to the same result, so both run through
    // the same checks.
    for (const bool throughMenu : {false, true}) {
        RecreateForm1();
        // Drops the commands of the first pass; the exact comparison below would count them
        // otherwise.
        hp.mciCommands.clear();
        SetOptions();
        // The first pass has already stored its options, so the block mask is blanked to show that
        // the second pass writes it again.
        Store("block", "");
        Form1& g = form1();
        if (throughMenu) {
            g.End.click();
        } else {
            EXPECT_TRUE(g.requestClose());
        }
        EXPECT_FALSE(g.isLoaded()) << throughMenu;
        EXPECT_TRUE(hp.messageBoxes.empty()) << throughMenu;
        // The music is stopped before its alias is closed.
        EXPECT_EQ(hp.mciCommands, (std::vector<std::string>{"stop bgm", "close bgm"}));
        ExpectOptionsWritten();
    }
}

TEST_F(ShutdownTest, StoredOptionsAreReadBackAtTheNextStart) {
    SetOptions();
    // Replaces the 0 from SetOptions, which could not be told from the default after reading.
    session.soundOff = 3;
    ASSERT_TRUE(f.requestClose());
    // Wipes the options in memory, so the values checked below can only come from the store.
    session = GameSession{};
    RecreateForm1();
    LoadSettings();
    EXPECT_EQ(EnabledMask(), 2049);
    EXPECT_EQ(session.blockDesign, 1);
    EXPECT_EQ(session.gameMode, ModeClear);
    EXPECT_EQ(session.mouseOff, 1);
    EXPECT_EQ(session.nextHidden, 1);
    EXPECT_EQ(session.screenSize, 5);
    EXPECT_EQ(session.soundOff, 3);
}

TEST_F(ShutdownTest, CancelDuringPlayLetsTheGameRunOnWithoutAHeldSpace) {
    SetOptions();
    StartPlaying();
    hp.messageBoxAnswers = {MsgResultCancel};
    EXPECT_FALSE(f.requestClose());
    ASSERT_EQ(hp.messageBoxes.size(), 1u);
    EXPECT_EQ(hp.messageBoxes[0].text, "プレイ中ですが、終了しますか？");
    // In this style Cancel is the preselected button, so a hasty Enter does not end the game.
    EXPECT_EQ(hp.messageBoxes[0].style, MsgOkCancelQuestionDefCancel);
    EXPECT_EQ(hp.messageBoxes[0].title, "VULMEK");
    EXPECT_TRUE(f.isLoaded());
    EXPECT_EQ(hp.mciCommands, (std::vector<std::string>{"stop bgm", "play bgm"}));
    EXPECT_TRUE(f.Timer3.enabled());
    EXPECT_EQ(session.gameState, GamePlaying);
    EXPECT_EQ(session.spaceState, SpaceUp);
    // Options are written only when the window really closes, so a cancelled close leaves the
    // store untouched.
    EXPECT_EQ(Stored("block"), "(none)");
    ASSERT_TRUE(f.Timer1.enabled());
    // One full interval of the fall clock moves the block down one layer, from 16 to 15, which
    // shows that the game really runs on.
    hp.advance(1000);
    EXPECT_EQ(session.cubeZ[0], 15);
}

TEST_F(ShutdownTest, CancelDuringAPauseKeepsThePause) {
    SetOptions();
    PlaceFallingBlock(8, 1, 2, 16);
    session.gameState = GamePaused;
    hp.messageBoxAnswers = {MsgResultCancel};
    EXPECT_FALSE(f.requestClose());
    EXPECT_EQ(hp.messageBoxes.size(), 1u);
    EXPECT_TRUE(f.isLoaded());
    EXPECT_EQ(session.gameState, GamePaused);
    EXPECT_EQ(session.spaceState, SpaceUp);
    EXPECT_FALSE(f.Timer1.enabled());
    EXPECT_FALSE(f.Timer3.enabled());
    // The music is stopped but not started again, since the game is still paused.
    EXPECT_EQ(hp.mciCommands, (std::vector<std::string>{"stop bgm"}));
    EXPECT_EQ(Stored("block"), "(none)");
    // With a running clock, five seconds would have moved the block several layers down.
    hp.advance(5000);
    EXPECT_EQ(session.cubeZ[0], 16);
}

TEST_F(ShutdownTest, OkDuringPlayClosesAndStoresTheOptions) {
    SetOptions();
    StartPlaying();
    hp.messageBoxAnswers = {MsgResultOk};
    EXPECT_TRUE(f.requestClose());
    EXPECT_EQ(hp.messageBoxes.size(), 1u);
    EXPECT_FALSE(f.isLoaded());
    // The clock must not go on ticking for a window that is no longer loaded.
    EXPECT_FALSE(f.Timer1.enabled());
    EXPECT_EQ(hp.mciCommands, (std::vector<std::string>{"stop bgm", "close bgm"}));
    ExpectOptionsWritten();
}

TEST_F(ShutdownTest, MusicSwitchedOffSendsOnlyTheClose) {
    SetOptions();
    // BgmOff is the stored value 2, music off with the effects on. There is then nothing to stop,
    // but the close is still sent.
    session.soundOff = BgmOff;
    ASSERT_TRUE(f.requestClose());
    EXPECT_EQ(hp.mciCommands, (std::vector<std::string>{"close bgm"}));
    EXPECT_EQ(Stored("sound"), "2");
}
