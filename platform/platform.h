#pragma once
// The services the game calls on, behind one interface with two backends: Qt for the real
// program, and the headless one with virtual time for the tests.

#include <cstdint>
#include <string>

struct Font;
class Form;
class Timer;

// Message box styles: buttons, icon and default button, as the game writes them.
constexpr int MsgOkCancelQuestion = 33;           // OK and Cancel, question icon
constexpr int MsgOkCancelQuestionDefCancel = 289;  // the same, Cancel as default button
constexpr int MsgOkExclamation = 48;               // OK, exclamation icon
constexpr int MsgResultOk = 1;
constexpr int MsgResultCancel = 2;

// Wave playback flags.
constexpr int SND_ASYNC = 1;
constexpr int SND_NODEFAULT = 2;

class Platform {
public:
    virtual ~Platform() = default;

    // Timers: told of every change of a timer, and of its end.
    virtual void timerChanged(Timer& timer) = 0;
    virtual void timerDestroyed(Timer& timer) = 0;

    // The event pump: lets every pending window event (and due timer) run, then returns.
    virtual void DoEvents() = 0;
    // Like DoEvents, but first waits until there is something to run (for loops that wait
    // for a timer and should not spin a core).
    virtual void WaitForEvents() = 0;
    // Blocks the thread; no window event is handled meanwhile.
    virtual void Sleep(int ms) = 0;
    // True once the main window has closed: loops that let events run stop then.
    virtual bool quitting() const = 0;

    virtual void Beep() = 0;
    // Returns MsgResultOk or MsgResultCancel.
    virtual int MsgBox(const std::string& text, int style, const std::string& title) = 0;
    // The text entered, or empty when cancelled.
    virtual std::string InputBox(const std::string& prompt, const std::string& title,
                                 const std::string& defaultText) = 0;

    // Windows: show a non-modal window, show a window modally (returns when it is unloaded),
    // and a window that has closed.
    virtual void showForm(Form& form) = 0;
    virtual void showModal(Form& form) = 0;
    virtual void formUnloaded(Form& form) = 0;
    // A window was just made, before the game sizes and places it: a backend that knows how
    // much a frame adds may tell the form already, so that its outer size counts it.
    virtual void formCreated(Form&) {}

    // Screen metrics.
    virtual int screenWidthTwips() const = 0;
    virtual int screenHeightTwips() const = 0;
    virtual float twipsPerPixelX() const = 0;
    virtual float twipsPerPixelY() const = 0;
    // The height in pixels of one line of text in the font, as printing on a window advances.
    // The default assumes a face whose line is as high as its em square; a backend that knows
    // the real face measures it.
    virtual int TextHeight(const Font& font) const {
        return DefaultTextHeight(font, twipsPerPixelY());
    }
    static int DefaultTextHeight(const Font& font, float twipsPerPixelY);

    // The music device: one command text in, 0 for success or an error code out; `answer`
    // (when given) receives at most capacity - 1 characters of the device's reply.
    virtual int mciSendString(const std::string& command, std::string* answer, int capacity) = 0;
    // Starts a wave effect; with SND_ASYNC it returns at once, with SND_NODEFAULT a missing
    // file plays nothing at all.
    virtual void sndPlaySound(const std::string& path, int flags) = 0;

    // The current date and time in the platform's default text form: the user's short date,
    // one blank, the time with seconds ("2026/12/21 17:51:29" in Japanese).
    virtual std::string nowText() const = 0;

    // The folder that holds the program file, with "/" between folder names; it may or may
    // not end with "/" (it does for the root folder).
    virtual std::string programFolder() const = 0;
};

// The backend in force. The program's entry or a test installs one before any window exists.
Platform& platform();
void installPlatform(Platform* p);
bool hasPlatform();
