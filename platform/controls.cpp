/*
 * Keeps the state of the windows' controls and passes changes between the game and a backend.
 * Setters store the new value first and then call changed(), so an observer that reads the control
 * back finds the new state. User actions come in through methods such as click() and keyDown(),
 * which run the game's handler only while reachable() holds. Forms and timers also report to the
 * installed platform directly; with none installed, sizes are reckoned at 15 twips per pixel.
 */
#include "platform/controls.h"

#include <algorithm>
#include <cmath>

#include "platform/platform.h"

Control::Control(ControlKind kind, std::string name) : kind_(kind), name_(std::move(name)) {}

void Control::attach(Form* form, Control* container) {
    form_ = form;
    container_ = container;
}

void Control::changed(Prop what) {
    if (observer) observer->propertyChanged(*this, what);
}

void Control::setCaption(const std::string& text) {
    if (caption_ == text) return;
    caption_ = text;
    changed(Prop::Caption);
}

void Control::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    changed(Prop::Enabled);
}

void Control::setVisible(bool on) {
    if (visible_ == on) return;
    visible_ = on;
    changed(Prop::Visible);
}

void Control::setLeft(int v) {
    if (left_ == v) return;
    left_ = v;
    changed(Prop::Bounds);
}

void Control::setTop(int v) {
    if (top_ == v) return;
    top_ = v;
    changed(Prop::Bounds);
}

void Control::setWidth(int v) {
    if (width_ == v) return;
    width_ = v;
    changed(Prop::Bounds);
}

void Control::setHeight(int v) {
    if (height_ == v) return;
    height_ = v;
    changed(Prop::Bounds);
}

void Control::setFont(const Font& f) {
    font_ = f;
    changed(Prop::Font);
}

void Control::setFontSize(float points) {
    if (font_.size == points) return;
    font_.size = points;
    changed(Prop::Font);
}

void Control::setForeColor(Color c) {
    if (foreColor_ == c) return;
    foreColor_ = c;
    changed(Prop::Colors);
}

void Control::setBackColor(Color c) {
    if (backColor_ == c) return;
    backColor_ = c;
    changed(Prop::Colors);
}

void Control::setTransparent(bool on) {
    transparent_ = on;
    changed(Prop::Colors);
}

void Control::setAlignment(Align a) {
    alignment_ = a;
    changed(Prop::Alignment);
}

void Control::setBorder(int pixels) {
    if (border_ == pixels) return;
    border_ = pixels;
    changed(Prop::Border);
}

bool Control::hasFocus() const { return form_ && form_->focused == this; }

// The form's focused pointer moves before either notification goes out, so both controls already
// answer hasFocus() correctly. The got-focus handler runs last and may move the focus on again.
// Enabled and visible are not tested here.
void Control::setFocus() {
    if (!form_ || hasFocus()) return;
    Control* previous = form_->focused;
    form_->focused = this;
    if (previous) previous->changed(Prop::Focus);
    changed(Prop::Focus);
    gotFocus();
}

void Control::gotFocus() {
    if (onGotFocus) onGotFocus();
}

// Climbs from this control through its containers; one disabled link is enough to refuse. A
// control placed directly on the form has no container, so the form is asked separately at the
// end. Visibility plays no part.
bool Control::reachable() const {
    for (const Control* c = this; c; c = c->container_) {
        if (!c->enabled_) return false;
    }
    return !form_ || form_->enabled();
}

void Control::click() {
    if (reachable() && onClick) onClick();
}

void Control::dblClick() {
    if (reachable() && onDblClick) onDblClick();
}

// The handler gets this local copy by reference, so a 0 it writes comes back as the return value.
// When the control is unreachable or has no handler, the code returns unchanged.
std::int16_t Control::keyDown(std::int16_t keyCode, std::int16_t shift) {
    if (reachable() && onKeyDown) onKeyDown(keyCode, shift);
    return keyCode;
}

void Control::keyUp(std::int16_t keyCode, std::int16_t shift) {
    if (reachable() && onKeyUp) onKeyUp(keyCode, shift);
}

void Control::mouseDown(std::int16_t button, float x, float y, std::int16_t shift) {
    if (reachable() && onMouseDown) onMouseDown(button, shift, x, y);
}

void Control::mouseUp(std::int16_t button, float x, float y, std::int16_t shift) {
    if (reachable() && onMouseUp) onMouseUp(button, shift, x, y);
}

void Control::mouseMove(std::int16_t button, float x, float y, std::int16_t shift) {
    if (reachable() && onMouseMove) onMouseMove(button, shift, x, y);
}

// --- CommandButton

std::int16_t CommandButton::pressKey(std::int16_t keyCode, std::int16_t shift) {
    if (!reachable()) return keyCode;
    keyCode = keyDown(keyCode, shift);
    // Tested on the code the handler left, so a swallowed key presses nothing. click() asks
    // reachable() again, which stops the press if the handler disabled the button.
    if (keyCode == VK_SPACE || keyCode == VK_RETURN) click();
    return keyCode;
}

// --- OptionButton

void OptionButton::setValue(bool selected) {
    if (value_ == selected) return;
    value_ = selected;
    changed(Prop::Value);
    // A deselected button stops here, so the calls made from the loop below do not walk the group
    // again. With A selected, B.setValue(true) turns B on, A.setValue(false) turns A off and
    // returns, and only then does B's click handler run.
    if (!selected) return;
    for (OptionButton* other : group) {
        if (other != this) other->setValue(false);
    }
    if (onClick) onClick();
}

void OptionButton::click() {
    if (!reachable()) return;
    // A click by the user selects the button; the click event follows from the selection.
    if (!value_) {
        setValue(true);
    } else if (onClick) {
        // setValue(true) would return early on a selected button, so the handler is called
        // directly.
        onClick();
    }
}

void OptionButton::gotFocus() {
    Control::gotFocus();
    setValue(true);
}

// --- ScrollBar

void ScrollBar::setRange(int min, int max) {
    min_ = min;
    max_ = max;
    changed(Prop::Range);
}

void ScrollBar::setValue(int v) {
    // Clamped before the comparison: with a range of 0 to 10 and a value of 10, a request for 12
    // becomes 10 and raises nothing. std::clamp needs min_ to be no greater than max_.
    v = std::clamp(v, min_, max_);
    if (v == value_) return;
    value_ = v;
    changed(Prop::Value);
    if (onChange) onChange();
}

// --- PictureBox

PictureBox::PictureBox(std::string name) : Control(ControlKind::PictureBox, std::move(name)) {}

// A 100-pixel box with border 2 leaves 96; a box narrower than its two borders gives 0 instead of
// a negative bitmap size.
int PictureBox::drawableWidth() const { return std::max(0, width() - 2 * border()); }

int PictureBox::drawableHeight() const { return std::max(0, height() - 2 * border()); }

void PictureBox::fitImage() { image.resize(drawableWidth(), drawableHeight(), backColor()); }

void PictureBox::cls() {
    image.fill(backColor());
    changed(Prop::Picture);
}

// cls() runs even when the colour is the same, because only the base setter returns early.
void PictureBox::setBackColor(Color c) {
    Control::setBackColor(c);
    cls();
}

void PictureBox::refresh() { changed(Prop::Picture); }

// --- Image, TextBox, LineControl, MenuItem

void Image::setPicture(Bitmap b) {
    picture = std::move(b);
    changed(Prop::Picture);
}

void TextBox::setText(const std::string& t) {
    text_ = t;
    changed(Prop::Text);
}

void LineControl::setX1(int v) {
    x1_ = v;
    changed(Prop::Line);
}

void LineControl::setX2(int v) {
    x2_ = v;
    changed(Prop::Line);
}

void LineControl::setY1(int v) {
    y1_ = v;
    changed(Prop::Line);
}

void LineControl::setY2(int v) {
    y2_ = v;
    changed(Prop::Line);
}

MenuItem::MenuItem(std::string name, std::string caption, std::string shortcut)
    : Control(ControlKind::MenuItem, std::move(name)), shortcut(std::move(shortcut)) {
    setCaption(caption);
}

void MenuItem::setChecked(bool on) {
    if (checked_ == on) return;
    checked_ = on;
    changed(Prop::Checked);
}

// --- Form

namespace {

// Rounds to the nearest whole number, 14.4 to 14, and keeps at least 1 because setOuterSize()
// divides by the result.
int WholeTwips(float twipsPerPixel) {
    return std::max(1, int(std::nearbyint(twipsPerPixel)));
}

}  // namespace

int WindowTwipsPerPixelX() {
    return WholeTwips(hasPlatform() ? platform().twipsPerPixelX() : 15.0f);
}

int WindowTwipsPerPixelY() {
    return WholeTwips(hasPlatform() ? platform().twipsPerPixelY() : 15.0f);
}

// The form is hidden before the platform hears of it. A class derived from Form is not yet built
// at that moment, so formCreated() can rely on the Form part only.
Form::Form(std::string name) : Control(ControlKind::Form, std::move(name)) {
    setVisible(false);
    if (hasPlatform()) platform().formCreated(*this);
}

Form::~Form() = default;

void Form::add(Control& c, Control* container) {
    c.attach(this, container);
    controls.push_back(&c);
}

int Form::outerWidth() const {
    return (clientWidth_ + extraWidth_) * WindowTwipsPerPixelX();
}

int Form::outerHeight() const {
    return (clientHeight_ + extraHeight_) * WindowTwipsPerPixelY();
}

// Inverse of outerWidth() and outerHeight(), dropping the remainder: with 15 twips per pixel and 6
// extra pixels, 6090 and 6100 both give 406 - 6 = 400 client pixels.
void Form::setOuterSize(int widthTwips, int heightTwips) {
    setClientSize(widthTwips / WindowTwipsPerPixelX() - extraWidth_,
                  heightTwips / WindowTwipsPerPixelY() - extraHeight_);
}

void Form::setOuterPosition(int leftTwips, int topTwips) {
    outerLeft_ = leftTwips;
    outerTop_ = topTwips;
    changed(Prop::Bounds);
}

void Form::setClientSize(int widthPx, int heightPx) {
    if (clientWidth_ == widthPx && clientHeight_ == heightPx) return;
    clientWidth_ = widthPx;
    clientHeight_ = heightPx;
    changed(Prop::Bounds);
}

// The client area keeps its size, so the outer size changes instead, without a notification. A
// setOuterSize() made earlier used the old extent.
void Form::setFrameExtent(int extraWidthPx, int extraHeightPx) {
    extraWidth_ = extraWidthPx;
    extraHeight_ = extraHeightPx;
}

void Form::print(const std::string& text) {
    if (!text.empty()) printed.push_back({currentX, currentY, text, font(), foreColor()});
    currentX = 0;
    currentY += hasPlatform() ? platform().TextHeight(font())
                              : Platform::DefaultTextHeight(font(), 15.0f);
    changed(Prop::Picture);
}

void Form::drawLine(int x1, int y1, int x2, int y2, Color color) {
    drawnLines.push_back({x1, y1, x2, y2, color});
    currentX = x2;
    currentY = y2;
    changed(Prop::Picture);
}

bool Form::requestClose() {
    if (!loaded_) return true;
    bool cancel = false;
    if (onUnload) onUnload(cancel);
    if (cancel) return false;
    unload();
    return true;
}

// loaded_ is cleared first, so a nested call made while the form is being hidden returns at once.
void Form::unload() {
    if (!loaded_) return;
    loaded_ = false;
    setVisible(false);
    if (hasPlatform()) platform().formUnloaded(*this);
}

// --- Timer

Timer::Timer(std::string name, int intervalMs) : name_(std::move(name)), interval_(intervalMs) {}

Timer::~Timer() {
    if (hasPlatform()) platform().timerDestroyed(*this);
}

void Timer::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (hasPlatform()) platform().timerChanged(*this);
}

void Timer::setInterval(int ms) {
    if (interval_ == ms) return;
    interval_ = ms;
    if (hasPlatform()) platform().timerChanged(*this);
}

// Checked again on delivery, so a tick that arrives after the timer was stopped does nothing.
void Timer::tick() {
    if (enabled_ && interval_ > 0 && onTick) onTick();
}
