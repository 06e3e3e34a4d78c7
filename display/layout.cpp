#include "display/layout.h"

#include <cmath>

#include "display/well_renderer.h"
#include "engine/game_session.h"
#include "platform/controls.h"
#include "platform/platform.h"
#include "shell/form1.h"

namespace {

// The window's measures for one size step, all in pixels.
struct StepMeasures {
    float s;  // the scale, held in single precision on purpose (1.3 is 1.29999995...)
    int e;    // extra width of the well picture
    int f;    // extra height of the well picture
};

// Nearest integer, a half to the even neighbour (the default rounding mode).
int RoundHalfEven(double x) {
    return int(std::nearbyint(x));
}

// Whole part of a product formed from the held scale in double precision.
int Floor(double x) {
    return int(std::floor(x));
}

StepMeasures MeasuresFor(std::int16_t screenSize) {
    const float s = float((screenSize + 10) / 10.0);
    return {s, RoundHalfEven(120.0 * s - 120), RoundHalfEven(389.0 * s - 389)};
}

// A banner's height or top at the scale: the base plus the whole part of its growth.
std::int16_t Scaled(int base, float s) {
    return std::int16_t(base + Floor(base * double(s) - base));
}

// The client area grows to the wanted size; the top-left corner stays where it is.
void SizeClientArea(Form& form, int width, int height, int tx, int ty) {
    const int outerWidth = form.outerWidth() - form.clientWidth() * tx + width * tx;
    const int outerHeight = form.outerHeight() - form.clientHeight() * ty + height * ty;
    form.setOuterSize(outerWidth, outerHeight);
}

void PlaceWellAndBanners(Form1& w, const StepMeasures& m, int tx) {
    const auto width = std::int16_t(m.e + 124);
    const std::int16_t bannerHeight = Scaled(25, m.s);
    SetBounds(w.main, width, std::int16_t(m.f + 393), 0, 0);
    SetBounds(w.g_o0, width, bannerHeight, 0, Scaled(171, m.s));
    SetBounds(w.g_o1, width, bannerHeight, 0, Scaled(196, m.s));
    SetBounds(w.lblPause, width, bannerHeight, 0, Scaled(183, m.s));
    const float points = float(Floor((20 + (20 * double(m.s) - 20)) * tx / 15));
    for (Label* banner : {&w.g_o0, &w.g_o1, &w.lblPause})
        banner->setFontSize(points);
}

// The right-hand panel keeps its sizes and tops; only its left edge follows the well.
void PlacePanel(Form1& w, int e) {
    const auto m = std::int16_t(e + 127);
    const auto valueLeft = std::int16_t(e + 167);
    SetBounds(w.nextpic[0], 115, 119, m, 0);
    SetBounds(w.title0, 115, 49, m, 122);
    SetBounds(w.s_button, 95, 22, m, 174);
    SetBounds(w.re_button, 95, 22, m, 199);
    SetBounds(w.pro_button, 95, 22, m, 224);
    SetBounds(w.rot_button, 95, 22, m, 249);
    SetBounds(w.scroll_bar, 17, 97, std::int16_t(e + 225), 174);
    SetBounds(w.mode_frame, 115, 50, m, 273);
    SetBounds(w.l_level, 38, 17, m, 329);
    SetBounds(w.level_label, 75, 22, valueLeft, 325);
    SetBounds(w.l_line, 38, 17, m, 352);
    SetBounds(w.line_label, 75, 22, valueLeft, 348);
    SetBounds(w.l_score, 38, 17, m, 375);
    SetBounds(w.score_label, 75, 22, valueLeft, 371);
}

// Neither size menu may lead out of the steps 0..7.
void EnableSizeMenus(Form1& w, int step) {
    w.small_size.setEnabled(step != 0);
    w.large_size.setEnabled(step != 7);
}

}  // namespace

void LayoutMainWindow() {
    Form1& w = form1();
    const int tx = RoundHalfEven(platform().twipsPerPixelX());
    const int ty = RoundHalfEven(platform().twipsPerPixelY());
    const StepMeasures m = MeasuresFor(session.screenSize);
    SizeClientArea(w, m.e + 243, m.f + 393, tx, ty);
    PlaceWellAndBanners(w, m, tx);
    PlacePanel(w, m.e);
}

void OnScrollBarChange() {
    Form1& w = form1();
    const int v = w.scroll_bar.value();
    if (v == session.screenSize) return;
    EnableSizeMenus(w, v);
    session.screenSize = std::int16_t(v);
    LayoutMainWindow();
    DrawWell(DrawAllCells);  // at once in the new size, without the cached columns
    w.main.setFocus();
}

void OnSmallerMenu() {
    Form1& w = form1();
    const int v = w.scroll_bar.value();
    if (v == 1) {
        w.small_size.setEnabled(false);
    } else if (v == 7) {
        w.large_size.setEnabled(true);
    }
    w.scroll_bar.setValue(v - 1);  // raises OnScrollBarChange before returning
}

void OnLargerMenu() {
    Form1& w = form1();
    const int v = w.scroll_bar.value();
    if (v == 0) {
        w.small_size.setEnabled(true);
    } else if (v == 6) {
        w.large_size.setEnabled(false);
    }
    w.scroll_bar.setValue(v + 1);  // raises OnScrollBarChange before returning
}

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
