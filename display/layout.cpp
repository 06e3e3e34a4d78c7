#include "display/layout.h"

#include "platform/controls.h"

// The layout for the 8 sizes is still to come.
void LayoutMainWindow() {}
void OnScrollBarChange() {}
void OnSmallerMenu() {}
void OnLargerMenu() {}

void SetBounds(Control& ctl, std::int16_t width, std::int16_t height, std::int16_t left,
               std::int16_t top) {
    ctl.setWidth(width);
    ctl.setHeight(height);
    ctl.setLeft(left);
    ctl.setTop(top);
    if (ctl.kind() == ControlKind::PictureBox) static_cast<PictureBox&>(ctl).fitImage();
}

void SetLineEnds(LineControl& lineCtl, std::int16_t x1, std::int16_t x2, std::int16_t y1,
                 std::int16_t y2) {
    lineCtl.setX1(x1);
    lineCtl.setX2(x2);
    lineCtl.setY1(y1);
    lineCtl.setY2(y2);
}
