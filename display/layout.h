#pragma once
// The main window's layout for its 8 sizes, the size controls, and the geometry helpers
// that every window uses to place its controls.

#include <cstdint>

class Control;
class LineControl;

// Sizes Form1 and places the well picture, its banners and the right-hand panel for screenSize.
void LayoutMainWindow();
// Change event of scroll_bar; clicks of the menus small_size (F5) and large_size (F6).
void OnScrollBarChange();
void OnSmallerMenu();
void OnLargerMenu();

// Width, Height, Left and Top, in this order; in the units of the control's container.
void SetBounds(Control& ctl, std::int16_t width, std::int16_t height, std::int16_t left,
               std::int16_t top);
// X1, X2, Y1 and Y2 of a line control, in this order.
void SetLineEnds(LineControl& lineCtl, std::int16_t x1, std::int16_t x2, std::int16_t y1,
                 std::int16_t y2);
