#pragma once
// The main window: the well picture, the off-screen pictures of the renderer, the right-hand
// panel, the menu bar and the four timers. One instance for the whole program.

#include <array>
#include <memory>

#include "platform/controls.h"

class Form1 : public Form {
public:
    Form1();

    // The well picture: takes every game key and the mouse control.
    PictureBox main{"main"};
    Label lblPause{"lblPause"};
    Label g_o0{"g_o0"};
    Label g_o1{"g_o1"};

    // Preview (0, visible) and its off-screen buffer (1).
    std::array<PictureBox, 2> nextpic{PictureBox{"nextpic(0)"}, PictureBox{"nextpic(1)"}};
    PictureBox title0{"title0"};

    CommandButton s_button{"s_button"};
    CommandButton re_button{"re_button"};
    CommandButton pro_button{"pro_button"};
    CommandButton rot_button{"rot_button"};
    ScrollBar scroll_bar{"scroll_bar"};
    Frame mode_frame{"mode_frame"};
    OptionButton normal_mode{"normal_mode"};
    OptionButton clear_mode{"clear_mode"};
    Label l_level{"l_level"}, l_line{"l_line"}, l_score{"l_score"};
    Label level_label{"level_label"}, line_label{"line_label"}, score_label{"score_label"};

    // Hidden drawing surfaces: work(0..15) column masks, work(16..31) column images,
    // work(32) the frame; bgd the well background; block0 the sprite sheet.
    std::array<std::unique_ptr<PictureBox>, 33> work;
    PictureBox bgd{"bgd"};
    PictureBox block0{"block0"};

    // Menus, in the order of the menu bar.
    MenuItem game{"game", "ゲーム(&G)"};
    MenuItem start{"start", "スタート", "F1"};
    MenuItem reset{"reset", "リセット", "F2"};
    MenuItem bo1{"bo1", "-"};
    MenuItem profile_view{"profile_view", "断面表示", "F3"};
    MenuItem change_view{"change_view", "視点切替", "F4"};
    MenuItem bo2{"bo2", "-"};
    MenuItem save{"save", "セーブ"};
    std::array<std::unique_ptr<MenuItem>, 5> save_file;
    MenuItem load{"load", "ロード"};
    std::array<std::unique_ptr<MenuItem>, 5> load_file;
    MenuItem bo3{"bo3", "-"};
    MenuItem g_m{"g_m", "GAME MODE"};
    MenuItem normal_m{"normal_m", "ノーマル型"};
    MenuItem clear_m{"clear_m", "クリア型"};
    MenuItem snd{"snd", "サウンド"};
    MenuItem snd_MIDI{"snd_MIDI", "BGM"};
    MenuItem snd_wave{"snd_wave", "効果音"};
    MenuItem srn_size{"srn_size", "画面サイズ"};
    MenuItem small_size{"small_size", "小さくする", "F5"};
    MenuItem large_size{"large_size", "大きくする", "F6"};
    MenuItem option{"option", "オプション"};
    MenuItem mouse_ctrl{"mouse_ctrl", "マウス操作有効"};
    MenuItem next_visible{"next_visible", "次のブロックを表示"};
    MenuItem ranking{"ranking", "成績表"};
    MenuItem bo4{"bo4", "-"};
    MenuItem End{"End", "VULMEKの終了"};
    MenuItem help{"help", "ヘルプ(&H)"};
    MenuItem explain{"explain", "目次"};
    MenuItem bo5{"bo5", "-"};
    MenuItem version{"version", "バージョン情報"};

    Timer Timer1{"Timer1", 1000};  // the fall clock
    Timer Timer2{"Timer2", 300};   // the double-press window of Space
    Timer Timer3{"Timer3", 500};   // the music keep-alive
    Timer Timer4{"Timer4", 100};   // one step of the game-over animation

private:
    void createControls();
    void buildMenus();
};

// The main window of the program, created on first use (after a platform is installed).
Form1& form1();
// Replaces the main window with a fresh one in its initial state (tests, and the program's
// entry before start-up).
void RecreateForm1();
