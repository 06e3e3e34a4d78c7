/*
 * Builds the options window, shows it modally and turns mouse presses on its tiles into changes of
 * the session's block types and design. A press takes effect at once, through the functions that
 * also animate the tile, so OK has no choice left to apply. The window is held in one owned
 * instance that each opening replaces, and the tile code finds it through form2().
 */
#include "options/options_window.h"

#include <memory>
#include <numeric>

#include "display/layout.h"
#include "engine/game_session.h"
#include "options/option_tiles.h"
#include "platform/platform.h"
#include "resources/messages.h"
#include "shell/dialogs.h"
#include "shell/form1.h"

namespace {

std::unique_ptr<Form2> instance;

constexpr int ClientWidth = 329, ClientHeight = 417;
// The steps leave a gap of 7 between tiles: 80 - 73 across and 84 - 77 down.
constexpr int TileColumnStep = 80, TileRowStep = 84;
constexpr int TypeTilesTop = 32, DesignTilesTop = 332;

void PlaceControls(Form2& w) {
    SetBounds(w.Message[0], 313, 17, 8, 8);
    SetBounds(w.Message[1], 313, 17, 8, 304);
    // Two adjoining lines, dark gray at 292 and white at 293, read together as an engraved groove.
    SetLineEnds(w.Kugiri[0], 8, 320, 292, 292);
    SetLineEnds(w.Kugiri[1], 8, 320, 293, 293);
    for (Label& m : w.Message)
        m.setFontSize(ScaledFontSize(10));
    for (int i = 0; i < BlockTypeCount; ++i) {
        // Four tiles to a row: type 6 gets column 2, row 1, so left 168 and top 116.
        SetBounds(w.block_type[i], Form2::TileWidth, Form2::TileHeight,
                  std::int16_t(8 + TileColumnStep * (i % 4)),
                  std::int16_t(TypeTilesTop + TileRowStep * (i / 4)));
    }
    for (int d = 0; d < int(w.block_design.size()); ++d) {
        SetBounds(w.block_design[d], Form2::TileWidth, Form2::TileHeight,
                  std::int16_t(8 + TileColumnStep * d), DesignTilesTop);
    }
    // Left 248 is 8 + 80 * 3, the fourth column, beside the three designs.
    SetBounds(w.ok_button, Form2::TileWidth, Form2::TileHeight, 248, DesignTilesTop);
    w.ok_button.setFontSize(ScaledFontSize(10));
}

// Each tile must be shown right after it is drawn: all are rendered into the same scratch picture,
// which the next draw overwrites.
void BuildTiles(Form2& w) {
    for (std::int16_t i = 0; i < BlockTypeCount; ++i) {
        DrawBlockTypeTile(i);
        ShowBlockTypeTile(w.block_type[i], session.blockEnabled[i]);
    }
    for (std::int16_t d = 0; d < std::int16_t(w.block_design.size()); ++d) {
        DrawBlockDesignTile(d);
        ShowBlockDesignTile(w.block_design[d], d == session.blockDesign);
    }
}

}  // namespace

Form2::Form2() : Form("Form2") {
    setCaption("オプション");
    setBackColor(ColorLightGray);
    fixedBorder = true;
    minimizeBox = false;
    maximizeBox = false;
    closeBox = false;
    closeButton = &ok_button;

    Message[0].setCaption(BlockTypeMessage);
    Message[1].setCaption(BlockDesignMessage);
    for (Label& m : Message) {
        add(m);
        m.setBackColor(ColorLightGray);
    }
    for (std::int16_t i = 0; i < std::int16_t(block_type.size()); ++i) {
        add(block_type[i]);
        block_type[i].setBorder(2);
        // The handler copies i, since the loop variable is gone by the time a press arrives.
        block_type[i].onMouseDown = [i](std::int16_t button, std::int16_t, float, float) {
            OnBlockTypeMouseDown(i, button);
        };
    }
    add(Kugiri[0]);
    Kugiri[0].borderColor = ColorDarkGray;
    add(Kugiri[1]);
    Kugiri[1].borderColor = ColorWhite;
    for (std::int16_t d = 0; d < std::int16_t(block_design.size()); ++d) {
        add(block_design[d]);
        block_design[d].setBorder(2);
        block_design[d].onMouseDown = [d](std::int16_t button, std::int16_t, float, float) {
            OnBlockDesignMouseDown(d, button);
        };
    }
    add(ok_button);
    ok_button.setCaption("OK");
    ok_button.onClick = OnOptionsOkButton;
    ok_button.onKeyDown = [](std::int16_t& keyCode, std::int16_t) { OnOptionsOkKeyDown(keyCode); };
    ok_button.setFocus();
}

Form2& form2() {
    if (!instance) instance = std::make_unique<Form2>();
    return *instance;
}

void ShowOptionsWindow() {
    Form2& w = MakeWindowAnew(instance);
    SizeAndCentreDialog(w, ClientWidth, ClientHeight);
    PlaceControls(w);
    // The drawing functions look the tiles up through form2(), so the new window must already be
    // in instance here.
    BuildTiles(w);
    platform().showModal(w);
}

void OnBlockTypeMouseDown(std::int16_t index, std::int16_t button) {
    if (button == MouseRight) return;
    // The flags are 0 or 1, so their sum is the number of enabled types.
    const int enabledTypes =
        std::accumulate(session.blockEnabled.begin(), session.blockEnabled.end(), 0);
    // This test has to precede the disabling branch. With only type 4 enabled, a press on type 4
    // beeps, while one on type 7 enables it.
    if (session.blockEnabled[index] == 1 && enabledTypes == 1) {
        // At least one type must stay able to appear.
        platform().Beep();
    } else if (session.blockEnabled[index] == 0) {
        EnableBlockType(index);
    } else if (session.blockEnabled[index] == 1) {
        DisableBlockType(index);
    }
}

void OnBlockDesignMouseDown(std::int16_t index, std::int16_t button) {
    if (button == MouseRight) return;
    // Exactly one design is current, so a press can replace it but not switch it off.
    if (index == session.blockDesign) {
        platform().Beep();
    } else {
        SelectBlockDesign(index);
    }
}

void OnOptionsOkButton() {
    // The well served as scratch for the tiles; the next block comes from the new set.
    ClearGameSession();
    form2().unload();
    form1().main.setFocus();
}

void OnOptionsOkKeyDown(std::int16_t& keyCode) {
    // The key code comes by reference; setting it to 0 discards the key, and other keys pass
    // unchanged.
    if (keyCode == VK_SPACE || keyCode == VK_PROCESSKEY) keyCode = 0;
}

void PressTitle(std::int16_t press) {
    Form1& f = form1();
    f.main.setFocus();
    if (!f.title0.enabled()) return;
    if (press == TitlePressed) {
        f.title0.setBorder(1);  // sunken, as a pressed button
    } else if (press == TitleReleased) {
        // The border is reset before the modal call, which returns only after the window closes;
        // otherwise the logo would look pressed all that time.
        f.title0.setBorder(0);
        ShowOptionsWindow();
    }
}
