/*
 * Opens the help window from its menu entry and checks its layout, its page buttons and what it
 * does to a game in progress, then checks the page texts by themselves. The window is modal: the
 * click that opens it returns only after OK, so whatever a test does with the open window runs
 * inside hp.onModal, through OpenAndClose. The text tests need no window; they split a page at its
 * line breaks and compare counts, headings and quoted phrases.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "help/help_window.h"
#include "resources/help_texts.h"
#include "shell/sound.h"
#include "tests/game_fixture.h"

namespace {

// The part after the last break is a line too: a text without breaks gives one line, and a text
// ending in a break gives an empty last one. For "a\r\nb" the first search finds 1, the next
// starts at 3, and "b" is the rest.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = text.find("\r\n", from);
        // On the last line at is npos, and the count is then so large that substr takes all that
        // remains.
        lines.push_back(text.substr(from, at - from));
        if (at == std::string::npos) return lines;
        from = at + 2;
    }
}

// Characters, not bytes: every UTF-8 byte but the continuation bytes starts one.
int CharacterCount(const std::string& s) {
    // A kana such as あ is the bytes E3 81 82; the last two have the form 10xxxxxx and are skipped,
    // so it counts as 1.
    int n = 0;
    for (unsigned char c : s)
        n += (c & 0xC0) != 0x80;
    return n;
}

bool HasJapanese(const std::string& s) {
    for (unsigned char c : s) {
        // The heading mark ◆ begins with E2 and so does not pass for Japanese by itself.
        if (c >= 0xE3) return true;  // the lead byte of kana and of most kanji
    }
    return false;
}

struct TextChanges : ControlObserver {
    int count = 0;
    // The comparison adds 1 or 0. The count rises with each notification, even if the new text
    // equals the old.
    void propertyChanged(Control&, Prop what) override { count += what == Prop::Text; }
};

}  // namespace

class HelpWindowTest : public GameTest {
protected:
    // A fixed size and place of the main window make the centred position of the help computable.
    HelpWindowTest() {
        f.setClientSize(300, 490);
        f.setOuterPosition(3000, 1500);
    }

    // Opens the help from its menu entry, lets `use` work the window, then clicks OK.
    template <typename Use>
    void OpenAndClose(Use use) {
        bool shown = false;
        // Set before the menu click, since the handler runs while that click is still being
        // carried out. The OK at its end closes the window and lets the click return.
        hp.onModal = [&](Form& w) {
            shown = true;
            ASSERT_EQ(&w, &form5());
            use(form5());
            form5().but_hlp(5)->click();
        };
        f.explain.click();
        // If no modal window had opened, the checks inside use would have been skipped without a
        // failure.
        EXPECT_TRUE(shown);
    }
};

TEST_F(HelpWindowTest, TheWindowIsLaidOutCentredOnTheMainWindowOnPageZero) {
    OpenAndClose([&](Form5& w) {
        EXPECT_EQ(w.caption(), "VULMEKのヘルプ");
        EXPECT_EQ(w.clientWidth(), 416);
        EXPECT_EQ(w.clientHeight(), 216);
        // Outer positions are in twips, 15 to a pixel here: the left edge is 3000 + (4500 - 6240)
        // / 2 = 2130, the top 1500 + (7350 - 3240) / 2 = 3555. The help is wider than the main
        // window, so it starts left of it.
        EXPECT_EQ(w.outerLeft(), 3000 + (300 * 15 - 416 * 15) / 2);
        EXPECT_EQ(w.outerTop(), 1500 + (490 * 15 - 216 * 15) / 2);
        EXPECT_FALSE(w.closeBox);
        EXPECT_FALSE(w.minimizeBox);
        EXPECT_FALSE(w.maximizeBox);

        EXPECT_EQ(w.help_text.left(), 8);
        EXPECT_EQ(w.help_text.top(), 8);
        EXPECT_EQ(w.help_text.width(), 305);
        EXPECT_EQ(w.help_text.height(), 201);
        EXPECT_TRUE(w.help_text.multiLine);
        EXPECT_TRUE(w.help_text.readOnly);
        EXPECT_EQ(w.help_text.backColor(), ColorWhite);
        EXPECT_EQ(w.help_text.font().size, 11);
        EXPECT_EQ(w.help_text.text(), HelpPageText(0));

        struct Button {
            std::int16_t index;
            const char* caption;
            int top, height;
        };
        for (const Button b : {Button{0, "操作方法", 8, 25}, Button{1, "遊び方", 40, 25},
                               Button{2, "機能", 72, 25}, Button{5, "OK", 168, 41}}) {
            const CommandButton& c = *w.but_hlp(b.index);
            EXPECT_EQ(c.caption(), b.caption);
            EXPECT_EQ(c.left(), 320) << b.index;
            EXPECT_EQ(c.top(), b.top) << b.index;
            EXPECT_EQ(c.width(), 89) << b.index;
            EXPECT_EQ(c.height(), b.height) << b.index;
            EXPECT_EQ(c.font().size, 10) << b.index;
            // Page button 0 is the default button, not OK.
            EXPECT_EQ(c.defaultButton, b.index == 0) << b.index;
        }
        // The indices have a gap: 3 and 4 belong to no button, and the lookup gives null for them.
        EXPECT_EQ(w.but_hlp(3), nullptr);
        EXPECT_EQ(w.but_hlp(4), nullptr);
    });
}

TEST_F(HelpWindowTest, OnA120DpiScreenBothFontsAreEightPoints) {
    // 1440 twips to the inch divided by 120 dots make 12 twips to a pixel. The client size in
    // pixels must come out the same as at 15.
    hp.twipsX = hp.twipsY = 12;
    OpenAndClose([&](Form5& w) {
        EXPECT_EQ(w.help_text.font().size, 8);
        EXPECT_EQ(w.but_hlp(0)->font().size, 8);
        EXPECT_EQ(w.but_hlp(5)->font().size, 8);
        EXPECT_EQ(w.clientWidth(), 416);
        EXPECT_EQ(w.clientHeight(), 216);
    });
}

TEST_F(HelpWindowTest, ThePageButtonsSwitchTheTextAndEveryOpeningStartsOnPageZero) {
    OpenAndClose([&](Form5& w) {
        TextChanges changes;
        w.help_text.observer = &changes;
        for (std::int16_t page : {1, 2, 0, 2}) {
            w.but_hlp(page)->click();
            EXPECT_EQ(w.help_text.text(), HelpPageText(page)) << page;
        }
        // The page on view is put in again, so the box shows it from its first line.
        w.but_hlp(2)->click();
        // Four clicks in the loop and the repeated one make five, so a click on the page already
        // shown writes the text again.
        EXPECT_EQ(changes.count, 5);
        // The observer is a local of this lambda, while the window lives on until OpenAndClose
        // clicks OK.
        w.help_text.observer = nullptr;
        EXPECT_NE(HelpPageText(0), HelpPageText(1));
        EXPECT_NE(HelpPageText(1), HelpPageText(2));
    });
    EXPECT_FALSE(form5().isLoaded());

    // The first opening ended on page 2, so page 0 here shows that the choice is not carried over.
    OpenAndClose([&](Form5& w) {
        EXPECT_TRUE(w.isLoaded());
        EXPECT_EQ(w.help_text.text(), HelpPageText(0));
    });
    EXPECT_EQ(hp.modalForms, (std::vector<std::string>{"Form5", "Form5"}));
}

TEST_F(HelpWindowTest, OkResumesOnlyAGameBeingPlayedWithItsIntervalAndGivesTheFocusToTheWell) {
    struct Case {
        std::int16_t state, soundOff;
        bool clockRuns;
        std::vector<std::string> music;
    };
    // Opening the help stops the music in any of these states unless the music is switched off;
    // closing it plays it again only for a game that was being played.
    const Case cases[] = {
        {GamePlaying, 0, true, {"stop bgm", "play bgm"}},
        {GamePlaying, BgmOff, true, {}},
        {GamePaused, 0, false, {"stop bgm"}},
        {GameIdle, 0, false, {"stop bgm"}},
    };
    for (const Case& c : cases) {
        session.gameState = c.state;
        session.soundOff = c.soundOff;
        session.spaceState = SpaceHeld;
        // An interval other than the usual 1000 shows that closing the help does not reset the
        // speed of the game.
        f.Timer1.setInterval(400);
        f.Timer1.setEnabled(c.state == GamePlaying);
        f.s_button.setFocus();
        hp.mciCommands.clear();
        // A single cube at layer 16 serves as the clock's witness.
        PlaceFallingBlock(8, 1, 2, 16);

        OpenAndClose([&](Form5&) {
            EXPECT_FALSE(f.Timer1.enabled());
            // Five of the 400 ms intervals pass, and the cube would have fallen if the clock were
            // running.
            hp.advance(2000);
            EXPECT_EQ(session.cubeZ[0], 16);
        });
        EXPECT_EQ(f.Timer1.enabled(), c.clockRuns) << c.state << " " << c.soundOff;
        EXPECT_EQ(f.Timer1.interval(), 400);
        EXPECT_EQ(hp.mciCommands, c.music) << c.state << " " << c.soundOff;
        EXPECT_TRUE(f.main.hasFocus());
        EXPECT_EQ(session.gameState, c.state);
        // The held Space is kept through the help, so the window must not touch it.
        EXPECT_EQ(session.spaceState, SpaceHeld);
        // The next case places its cube again and needs an empty well for it.
        session.wellCells = {};
        session.wellMarks = {};
    }
}

TEST_F(HelpWindowTest, TheButtonsFilterNoKeys) {
    OpenAndClose([&](Form5& w) {
        for (std::int16_t i : {0, 1, 2, 5}) {
            // keyDown returns the key that is left after filtering, so getting the same code back
            // means that nothing was swallowed.
            EXPECT_EQ(w.but_hlp(i)->keyDown(VK_SPACE), VK_SPACE);
            EXPECT_EQ(w.but_hlp(i)->keyDown(VK_RETURN), VK_RETURN);
        }
        EXPECT_TRUE(w.isLoaded());
    });
}

TEST_F(HelpWindowTest, AnIndexWithoutAButtonDoesNothing) {
    OpenAndClose([&](Form5& w) {
        // Page 2 is put on view first; a fallback to page 0 or a cleared text would then be
        // noticed.
        w.but_hlp(2)->click();
        for (std::int16_t index : {3, 4, 6, -1})
            OnHelpButton(index);
        EXPECT_EQ(w.help_text.text(), HelpPageText(2));
        EXPECT_TRUE(w.isLoaded());
    });
}

TEST(HelpPages, AreJapaneseTextsOfHeadedSectionsJoinedByCrLf) {
    struct Case {
        std::int16_t page;
        std::size_t lines;
        std::vector<std::string> headings;
    };
    // On pages 1 and 2 each heading takes three lines, itself, its paragraph and a blank one, with
    // no blank after the last: 2 * 3 - 1 = 5 and 8 * 3 - 1 = 23.
    const Case cases[] = {
        {0, 23, {"◆キーボードでの操作", "◆マウスでの操作"}},
        {1, 5, {"◆ノーマル型", "◆クリア型"}},
        {2,
         23,
         {"◆断面表示", "◆視点切替", "◆セーブ／ロード", "◆オプション", "◆サウンド", "◆画面サイズ",
          "◆マウス操作", "◆次のブロックの表示"}},
    };
    for (const Case& c : cases) {
        const std::string text = HelpPageText(c.page);
        ASSERT_TRUE(HasJapanese(text)) << c.page;
        // A break at the very end would make SplitLines report one more, empty line.
        EXPECT_NE(text.substr(text.size() - 2), "\r\n") << c.page;
        const std::vector<std::string> lines = SplitLines(text);
        EXPECT_EQ(lines.size(), c.lines) << c.page;
        std::vector<std::string> headings;
        for (const std::string& line : lines) {
            // After the split at CR LF pairs, a CR or LF still present would be one standing
            // alone.
            EXPECT_EQ(line.find('\r'), std::string::npos);
            EXPECT_EQ(line.find('\n'), std::string::npos);
            if (line.rfind("◆", 0) == 0) headings.push_back(line);
        }
        EXPECT_EQ(headings, c.headings) << c.page;
    }
    // Page numbers outside 0 to 2 give an empty text.
    EXPECT_EQ(HelpPageText(3), "");
    EXPECT_EQ(HelpPageText(-1), "");
}

TEST(HelpPages, PageZeroIsTheKeyboardAndMouseGuideOf348Characters) {
    const std::string text = HelpPageText(0);
    // Line breaks count as well: 23 lines have 22 breaks, which are 44 of the 348 characters.
    EXPECT_EQ(CharacterCount(text), 348);
    const std::vector<std::string> lines = SplitLines(text);
    ASSERT_EQ(lines.size(), 23u);
    // Indices start at 0, so this is the fourth line. The leading spaces are part of the text and
    // are compared too.
    EXPECT_EQ(lines[3], "      →：右に移動");
    EXPECT_EQ(lines[9], "    [Space]を押したままで");
    EXPECT_EQ(lines[7], "");
    EXPECT_EQ(lines[22], "  キーボード操作における[Space]キーがマウスの左ボタンに対応しています。");
}

TEST(HelpPages, EachParagraphOfPagesOneAndTwoIsOneIndentedLineAfterItsHeading) {
    for (std::int16_t page : {1, 2}) {
        const std::vector<std::string> lines = SplitLines(HelpPageText(page));
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // The lines come in threes: heading, paragraph, blank.
            switch (i % 3) {
                case 0:
                    EXPECT_EQ(lines[i].rfind("◆", 0), 0u) << page << ":" << i;
                    break;
                case 1:
                    EXPECT_EQ(lines[i].substr(0, 2), "  ") << page << ":" << i;
                    // The indent is exactly two spaces, so the third byte has to be text already.
                    EXPECT_NE(lines[i][2], ' ') << page << ":" << i;
                    EXPECT_TRUE(HasJapanese(lines[i])) << page << ":" << i;
                    break;
                default:
                    EXPECT_EQ(lines[i], "") << page << ":" << i;
                    break;
            }
        }
    }
    // The literals the pages quote.
    const std::string howToPlay = HelpPageText(1), functions = HelpPageText(2);
    // The search compares bytes, so full-width digits and signs must match as such; an ASCII 4
    // would not be found for ４.
    for (const char* literal : {"４行×４列＝１６個", "ゲーム・オーバー"}) {
        EXPECT_NE(howToPlay.find(literal), std::string::npos) << literal;
    }
    for (const char* literal : {"断面表示ボタンまたはF3キー",
                                "１段目",
                                "視点切替ボタンまたはF4キー",
                                "９０度",
                                "５つのファイル",
                                "[ゲーム]‐[セーブ]",
                                "[ゲーム]‐[ロード]",
                                "オプションウィンドウ",
                                "１２種類",
                                "３種類",
                                "ＢＧＭ",
                                "効果音",
                                "ＯＮ/ＯＦＦ",
                                "[ゲーム]‐[サウンド]",
                                "８段階",
                                "F6キー",
                                "F5キー",
                                "垂直スクロールバー",
                                "VULMEKボタン",
                                "有効/無効",
                                "[ゲーム]‐[マウス操作有効]",
                                "表示/非表示",
                                "[ゲーム]‐[次のブロックを表示]"}) {
        EXPECT_NE(functions.find(literal), std::string::npos) << literal;
    }
}
