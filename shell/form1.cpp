/*
 * Builds the main window and keeps its single instance. The constructor works in a fixed order:
 * controls first, then the menu tree, then the pictures, then the event handlers, because the
 * drawing surfaces in work and the slot menu items are null pointers until the first two steps
 * have made them. What is enabled, checked and visible here is the state before any game has
 * started; the panel's buttons and the menu items that mirror them are set separately and have to
 * agree.
 */
#include "shell/form1.h"

#include <string>

#include "display/pictures.h"
#include "engine/app_name.h"
#include "platform/platform.h"
#include "resources/icon.h"

void WireForm1Events(Form1& f);  // shell/form1_events.cpp

namespace {
std::unique_ptr<Form1> instance;

constexpr Color ColorBlue = 0x0000FF;
constexpr Color ColorRed = 0xFF0000;
}  // namespace

Form1& form1() {
    // instance is filled only after the constructor has returned, so code run by the constructor
    // must use the Form1 it is handed; calling form1() from there would start building another
    // window.
    if (!instance) instance = std::make_unique<Form1>();
    return *instance;
}

void RecreateForm1() {
    // The old window is destroyed before the new one is built; assigning alone would have both
    // alive for a moment. References obtained from form1() earlier dangle from here on.
    instance.reset();
    instance = std::make_unique<Form1>();
}

Form1::Form1() : Form("Form1") {
    setCaption(AppName);
    setBackColor(ColorLightGray);
    fixedBorder = true;
    maximizeBox = false;
    icon = ProgramIcon();
    createControls();
    buildMenus();
    LoadFormPictures(*this);
    WireForm1Events(*this);
}

void Form1::createControls() {
    add(main);
    main.setBorder(2);
    main.setBackColor(ColorLightGray);

    // The banners are children of the well picture and transparent, so the well shows through
    // around their letters.
    for (Label* banner : {&lblPause, &g_o0, &g_o1}) {
        add(*banner, &main);
        banner->setTransparent(true);
        banner->setAlignment(Align::Center);
    }
    lblPause.setCaption("PAUSE");
    lblPause.setForeColor(ColorBlue);
    g_o0.setCaption("GAME");
    g_o1.setCaption("OVER");
    for (Label* word : {&g_o0, &g_o1}) {
        word->setForeColor(ColorRed);
        word->setFont(Font{"ＭＳ Ｐ明朝", 20, true, true});
    }

    for (PictureBox& p : nextpic) {
        add(p);
        p.setBorder(2);
        p.setBackColor(ColorWhite);
    }
    nextpic[1].setVisible(false);
    add(title0);

    s_button.setCaption("スタート");
    re_button.setCaption("リセット");
    pro_button.setCaption("断面表示");
    rot_button.setCaption("視点切替");
    for (CommandButton* b : {&s_button, &re_button, &pro_button, &rot_button}) add(*b);
    pro_button.setEnabled(false);
    rot_button.setEnabled(false);

    add(scroll_bar);
    scroll_bar.setRange(0, 7);

    add(mode_frame);
    mode_frame.setCaption("GAME MODE");
    normal_mode.setCaption("ノーマル型");
    clear_mode.setCaption("クリア型");
    for (OptionButton* o : {&normal_mode, &clear_mode}) {
        add(*o, &mode_frame);
        // Both buttons carry the same list, each including itself, so either one can reach the
        // whole group.
        o->group = {&normal_mode, &clear_mode};
    }
    normal_mode.setValue(true);

    l_level.setCaption("LEVEL");
    l_line.setCaption("LINE");
    l_score.setCaption("SCORE");
    for (Label* l : {&l_level, &l_line, &l_score}) {
        add(*l);
        l->setAlignment(Align::Right);
        l->setTransparent(true);
    }
    for (Label* l : {&level_label, &line_label, &score_label}) {
        add(*l);
        l->setAlignment(Align::Right);
        l->setBackColor(ColorWhite);
        l->setBorder(1);
    }

    // The hidden drawing surfaces; their sizes are set at start-up.
    for (int i = 0; i < int(work.size()); ++i) {
        work[i] = std::make_unique<PictureBox>("work(" + std::to_string(i) + ")");
        add(*work[i]);
        work[i]->setVisible(false);
        work[i]->setBackColor(ColorWhite);
    }
    work[32]->setBorder(2);
    add(bgd);
    bgd.setVisible(false);
    bgd.setBorder(2);
    bgd.setBackColor(ColorWhite);
    add(block0);
    block0.setVisible(false);
    block0.setBackColor(ColorWhite);
}

void Form1::buildMenus() {
    for (int i = 0; i < 5; ++i) {
        save_file[i] = std::make_unique<MenuItem>("save_file(" + std::to_string(i) + ")");
        load_file[i] = std::make_unique<MenuItem>("load_file(" + std::to_string(i) + ")");
        // The menus hold plain pointers; the items stay owned by save_file and load_file, which
        // must not be refilled while the menus point into them.
        save.items.push_back(save_file[i].get());
        load.items.push_back(load_file[i].get());
    }
    g_m.items = {&normal_m, &clear_m};
    snd.items = {&snd_MIDI, &snd_wave};
    srn_size.items = {&small_size, &large_size};
    game.items = {&start, &reset,  &bo1, &profile_view, &change_view, &bo2,
                  &save,  &load,   &bo3, &g_m,          &snd,         &srn_size,
                  &option, &mouse_ctrl, &next_visible, &ranking, &bo4, &End};
    help.items = {&explain, &bo5, &version};
    menuBar = {&game, &help};

    // A submenu's items live inside it, so a disabled submenu makes them unreachable too.
    std::vector<MenuItem*> all{&game, &help};
    // Walks the tree breadth first while the list grows: game and help are 0 and 1, game's 18
    // items become 2..19, help's three 20..22, and save, at 8, then appends its five slots as
    // 23..27. The outer loop goes by index because push_back may move the list's storage, which
    // would invalidate an iterator.
    for (MenuItem* top : all) add(*top);
    for (std::size_t i = 0; i < all.size(); ++i) {
        for (MenuItem* sub : all[i]->items) {
            add(*sub, all[i]);
            all.push_back(sub);
        }
    }

    // Matches pro_button and rot_button, which createControls has disabled for the same two
    // functions.
    profile_view.setEnabled(false);
    change_view.setEnabled(false);
    save.setEnabled(false);
    small_size.setEnabled(false);
    for (MenuItem* m : {&normal_m, &snd_MIDI, &snd_wave, &mouse_ctrl, &next_visible}) {
        m->setChecked(true);
    }
}
