#pragma once
// The options window Form2: which of the 12 block types may appear (blockEnabled) and which
// of the 3 designs draws the cubes (blockDesign), chosen on tiles. Opened only between games:
// its tiles are drawn through the live well and work(32) as scratch.

#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "platform/controls.h"

enum TitlePress : std::int16_t { TitlePressed = 0, TitleReleased = 1 };

namespace options_detail {
template <typename T, std::size_t... I>
std::array<T, sizeof...(I)> Named(const char* base, std::index_sequence<I...>) {
    return {T{std::string(base) + "(" + std::to_string(I) + ")"}...};
}
}  // namespace options_detail

class Form2 : public Form {
public:
    Form2();

    // Tiles: 73 × 77 pictures with a 2-pixel border; a chosen tile is large on white, the
    // others small on dark gray.
    static constexpr int TileWidth = 73, TileHeight = 77;

    std::array<Label, 2> Message =
        options_detail::Named<Label>("Message", std::make_index_sequence<2>{});
    std::array<PictureBox, 12> block_type =
        options_detail::Named<PictureBox>("block_type", std::make_index_sequence<12>{});
    std::array<LineControl, 2> Kugiri =
        options_detail::Named<LineControl>("Kugiri", std::make_index_sequence<2>{});
    std::array<PictureBox, 3> block_design =
        options_detail::Named<PictureBox>("block_design", std::make_index_sequence<3>{});
    CommandButton ok_button{"ok_button"};
};

// The options window of the latest opening; each opening makes it anew.
Form2& form2();

// Menu item `option`, and the release of the title logo. Builds every tile afresh and shows
// the window modally; returns when its OK button has closed it.
void ShowOptionsWindow();

// Mouse-down of the tile arrays; the right button does nothing, the middle acts like the left.
void OnBlockTypeMouseDown(std::int16_t index, std::int16_t button);
void OnBlockDesignMouseDown(std::int16_t index, std::int16_t button);
// Click of ok_button: the session starts fresh from the new choice; the window closes.
void OnOptionsOkButton();
// Key-down of ok_button: Space and the input-method process key never press it.
void OnOptionsOkKeyDown(std::int16_t& keyCode);

// The title logo pressed like a button; its release opens the options window. A disabled
// logo only hands the focus back to `main`.
void PressTitle(std::int16_t press);
