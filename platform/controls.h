#pragma once
// The controls of the game's windows: plain objects holding exactly the properties the game
// reads and writes. A backend (Qt, or the headless one of the tests) watches them through
// ControlObserver and calls the user-action methods (click, keyDown, ...) when the user acts.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/bitmap.h"

// Windows virtual-key codes, as the game's key handlers expect them.
constexpr std::int16_t VK_TAB = 9;
constexpr std::int16_t VK_RETURN = 13;
constexpr std::int16_t VK_SPACE = 32;
constexpr std::int16_t VK_LEFT = 37;
constexpr std::int16_t VK_UP = 38;
constexpr std::int16_t VK_RIGHT = 39;
constexpr std::int16_t VK_DOWN = 40;
constexpr std::int16_t VK_PROCESSKEY = 229;

// Mouse buttons as bits: 1 left, 2 right, 4 middle.
constexpr std::int16_t MouseLeft = 1;
constexpr std::int16_t MouseRight = 2;
constexpr std::int16_t MouseMiddle = 4;

class Control;
class Form;
class Timer;

// What changed on a control, so a backend can mirror it.
enum class Prop {
    Caption, Enabled, Visible, Checked, Value, Range, Bounds, Font, Colors, Alignment, Border,
    Picture, Line, Focus, Text,
};

class ControlObserver {
public:
    virtual ~ControlObserver() = default;
    virtual void propertyChanged(Control& control, Prop what) = 0;
};

enum class ControlKind {
    Form, Label, CommandButton, OptionButton, Frame, ScrollBar, PictureBox, Image, TextBox, Line,
    MenuItem,
};

enum class Align { Left, Right, Center };

struct Font {
    std::string name;  // a face name as the windows give it; the backend maps it
    float size = 9;    // points
    bool bold = false;
    bool italic = false;
};

class Control {
public:
    Control(ControlKind kind, std::string name);
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    ControlKind kind() const { return kind_; }
    const std::string& name() const { return name_; }

    // The window this control lives on, and the control it is drawn inside (a frame, or the
    // picture `main` for the banners); null for a control placed directly on the form.
    Form* form() const { return form_; }
    Control* container() const { return container_; }
    void attach(Form* form, Control* container = nullptr);

    const std::string& caption() const { return caption_; }
    void setCaption(const std::string& text);
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool visible() const { return visible_; }
    void setVisible(bool on);

    // Pixels on the game's windows; twips inside a frame (the frame measures in twips).
    int left() const { return left_; }
    int top() const { return top_; }
    int width() const { return width_; }
    int height() const { return height_; }
    void setLeft(int v);
    void setTop(int v);
    void setWidth(int v);
    void setHeight(int v);

    const Font& font() const { return font_; }
    void setFont(const Font& f);
    void setFontSize(float points);

    Color foreColor() const { return foreColor_; }
    Color backColor() const { return backColor_; }
    void setForeColor(Color c);
    virtual void setBackColor(Color c);
    bool transparent() const { return transparent_; }
    void setTransparent(bool on);
    Align alignment() const { return alignment_; }
    void setAlignment(Align a);
    // Border width in pixels (0 none, 1 single, 2 the sunken 3D border of pictures).
    int border() const { return border_; }
    void setBorder(int pixels);

    bool hasFocus() const;
    // Gives this control the keyboard focus (raises its got-focus event when it did not have it).
    void setFocus();

    ControlObserver* observer = nullptr;
    void* backendData = nullptr;  // for the backend's own use (its widget)

    // Events, set by the window that owns the control.
    std::function<void()> onClick;
    std::function<void()> onDblClick;
    std::function<void()> onGotFocus;
    // A key-down handler may set keyCode to 0 to swallow the key: the backend then skips the
    // control's own reaction to it (a focused button pressed by Space or Enter).
    std::function<void(std::int16_t& keyCode, std::int16_t shift)> onKeyDown;
    std::function<void(std::int16_t keyCode, std::int16_t shift)> onKeyUp;
    std::function<void(std::int16_t button, std::int16_t shift, float x, float y)> onMouseDown;
    std::function<void(std::int16_t button, std::int16_t shift, float x, float y)> onMouseUp;
    std::function<void(std::int16_t button, std::int16_t shift, float x, float y)> onMouseMove;

    // User actions, called by a backend or a test. A disabled control ignores them.
    virtual void click();
    void dblClick();
    // Returns the key code as the handler left it: 0 when it swallowed the key.
    std::int16_t keyDown(std::int16_t keyCode, std::int16_t shift = 0);
    void keyUp(std::int16_t keyCode, std::int16_t shift = 0);
    void mouseDown(std::int16_t button, float x, float y, std::int16_t shift = 0);
    void mouseUp(std::int16_t button, float x, float y, std::int16_t shift = 0);
    void mouseMove(std::int16_t button, float x, float y, std::int16_t shift = 0);

protected:
    void changed(Prop what);
    virtual void gotFocus();
    bool reachable() const;  // enabled, and so is every container

private:
    ControlKind kind_;
    std::string name_;
    Form* form_ = nullptr;
    Control* container_ = nullptr;
    std::string caption_;
    bool enabled_ = true;
    bool visible_ = true;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    Font font_;
    Color foreColor_ = ColorBlack;
    Color backColor_ = ColorLightGray;
    bool transparent_ = false;
    Align alignment_ = Align::Left;
    int border_ = 0;
};

class Label : public Control {
public:
    explicit Label(std::string name) : Control(ControlKind::Label, std::move(name)) {}
    bool wordWrap = false;  // text wider than the label breaks at blanks
};

class CommandButton : public Control {
public:
    explicit CommandButton(std::string name) : Control(ControlKind::CommandButton, std::move(name)) {}
    // The window's default button: Enter presses it unless another button has the focus.
    bool defaultButton = false;
    // A key pressed on the focused button: its key-down event sees the key first and may
    // swallow it (set the code to 0); a Space or Enter left over presses the button. Returns
    // the key as the event left it: a backend gives a key that is left its own reaction
    // (an arrow moves the focus), and a swallowed one none.
    std::int16_t pressKey(std::int16_t keyCode, std::int16_t shift = 0);
};

class Frame : public Control {
public:
    explicit Frame(std::string name) : Control(ControlKind::Frame, std::move(name)) {}
};

// Selecting one option button deselects the others of its container.
class OptionButton : public Control {
public:
    explicit OptionButton(std::string name) : Control(ControlKind::OptionButton, std::move(name)) {}
    bool value() const { return value_; }
    // Selects (raising the click when it was not selected) or deselects the button.
    void setValue(bool selected);
    void click() override;
    std::vector<OptionButton*> group;  // the buttons that share its container, itself included

protected:
    void gotFocus() override;

private:
    bool value_ = false;
};

class ScrollBar : public Control {
public:
    explicit ScrollBar(std::string name) : Control(ControlKind::ScrollBar, std::move(name)) {}
    int min() const { return min_; }
    int max() const { return max_; }
    void setRange(int min, int max);
    int value() const { return value_; }
    // A different value raises the change event at once, nested in the setter; the same value
    // raises none.
    void setValue(int v);
    std::function<void()> onChange;

private:
    int min_ = 0, max_ = 32767, value_ = 0;
};

// A picture with a persistent bitmap the size of its drawable area (outer size less twice the
// border). What is drawn on `image` shows once the picture is refreshed.
class PictureBox : public Control {
public:
    explicit PictureBox(std::string name);
    Bitmap image;
    int drawableWidth() const;
    int drawableHeight() const;
    // Fills the bitmap with the background colour.
    void cls();
    // Setting the background colour also clears the picture.
    void setBackColor(Color c) override;
    // Shows what was drawn.
    void refresh();
    // Keeps the bitmap the size of the drawable area after a change of bounds or border.
    void fitImage();
};

class Image : public Control {
public:
    explicit Image(std::string name) : Control(ControlKind::Image, std::move(name)) {}
    Bitmap picture;
    void setPicture(Bitmap b);
};

class TextBox : public Control {
public:
    explicit TextBox(std::string name) : Control(ControlKind::TextBox, std::move(name)) {}
    const std::string& text() const { return text_; }
    void setText(const std::string& t);
    bool multiLine = true;
    bool readOnly = true;

private:
    std::string text_;
};

class LineControl : public Control {
public:
    explicit LineControl(std::string name) : Control(ControlKind::Line, std::move(name)) {}
    int x1() const { return x1_; }
    int x2() const { return x2_; }
    int y1() const { return y1_; }
    int y2() const { return y2_; }
    void setX1(int v);
    void setX2(int v);
    void setY1(int v);
    void setY2(int v);
    Color borderColor = ColorBlack;
    int borderWidth = 1;  // thickness in pixels

private:
    int x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// A menu item; "-" as caption makes a separator. A shortcut is written as the platform's
// key name ("F1"); an ampersand in the caption marks the access key of a top menu.
class MenuItem : public Control {
public:
    explicit MenuItem(std::string name, std::string caption = {}, std::string shortcut = {});
    bool checked() const { return checked_; }
    void setChecked(bool on);
    std::string shortcut;
    std::vector<MenuItem*> items;  // submenu, in order
    bool isSeparator() const { return caption() == "-"; }

private:
    bool checked_ = false;
};

// Text printed and lines drawn on a window's own surface (pixels of the client area). They
// stay on it, like a picture's persistent image, as long as the window exists.
struct PrintedText {
    int x = 0, y = 0;  // top-left of the text
    std::string text;
    Font font;
    Color color = ColorBlack;
};
struct DrawnLine {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    Color color = ColorBlack;
};

// The twips in which a window's outer size and position are measured: the screen's twips per
// pixel rounded to a whole number (15 at 96 dpi, 14 at 100, 12 at 120), the factor the game's
// sizing sums use, so that a client area set through the outer size comes out exact.
int WindowTwipsPerPixelX();
int WindowTwipsPerPixelY();

// A window. Its outer size and position are in twips; its client area in pixels.
class Form : public Control {
public:
    explicit Form(std::string name);
    ~Form() override;

    std::vector<Control*> controls;   // every control on the window, in creation order
    std::vector<MenuItem*> menuBar;   // top-level menus, in order
    Control* focused = nullptr;

    int clientWidth() const { return clientWidth_; }
    int clientHeight() const { return clientHeight_; }
    // Outer size in twips; a backend tells the form how much the frame adds around the client area.
    int outerWidth() const;
    int outerHeight() const;
    int outerLeft() const { return outerLeft_; }
    int outerTop() const { return outerTop_; }
    void setOuterSize(int widthTwips, int heightTwips);
    void setOuterPosition(int leftTwips, int topTwips);
    void setClientSize(int widthPx, int heightPx);
    // Pixels that the frame, the caption and the menu bar add to the client area.
    void setFrameExtent(int extraWidthPx, int extraHeightPx);

    bool fixedBorder = true;
    bool maximizeBox = false;
    bool minimizeBox = true;
    bool closeBox = true;
    // Closes a window that has no close box; a window manager's close request presses it.
    CommandButton* closeButton = nullptr;
    Bitmap icon;

    // Raised when the window is about to close; setting cancel keeps it open.
    std::function<void(bool& cancel)> onUnload;
    // Asks the window to close, as its close box does. Returns true when it closed.
    bool requestClose();
    bool isLoaded() const { return loaded_; }
    // Closes without asking (a modal dialog's own buttons do this).
    void unload();
    // Makes a closed window usable again before it is shown anew.
    void load() { loaded_ = true; }

    void add(Control& c, Control* container = nullptr);

    // The print position, where the next printed line starts.
    int currentX = 0, currentY = 0;
    std::vector<PrintedText> printed;  // empty lines leave no entry
    std::vector<DrawnLine> drawnLines;
    // Prints one line at the print position in the window's font and text colour; the position
    // then moves to the start of the next line, one text height (platform().TextHeight) down.
    void print(const std::string& text);
    // Draws a one-pixel line; the print position moves to its end point.
    void drawLine(int x1, int y1, int x2, int y2, Color color);

private:
    int clientWidth_ = 0, clientHeight_ = 0;
    int outerLeft_ = 0, outerTop_ = 0;
    int extraWidth_ = 0, extraHeight_ = 0;
    bool loaded_ = true;
};

// A timer of a window. The backend is told of every change and calls tick() when due.
class Timer {
public:
    explicit Timer(std::string name, int intervalMs = 0);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    const std::string& name() const { return name_; }
    bool enabled() const { return enabled_; }
    // Switching on starts a full interval; switching on a running timer changes nothing.
    void setEnabled(bool on);
    int interval() const { return interval_; }
    // A new interval starts a full interval of the new length when the timer runs.
    void setInterval(int ms);
    // Called by the backend when an interval has passed.
    void tick();
    std::function<void()> onTick;

private:
    std::string name_;
    bool enabled_ = false;
    int interval_ = 0;
};

