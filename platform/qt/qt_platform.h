#pragma once
// The real program's backend: Qt widgets for the forms, QTimer for the timers, QMessageBox and
// QInputDialog, and the sound module's device for music and effects.
//
//   QApplication app(argc, argv);
//   QtPlatform qt;            // installs itself
//   qt.loadTranslations();    // Japanese labels on the standard buttons

#include <QSize>
#include <QTimer>
#include <QTranslator>
#include <map>
#include <memory>

#include "platform/platform.h"
#include "platform/sound_device.h"

class QAction;
class QWidget;
class QuitSignals;
class FormView;
class MenuItem;
class Control;

class QtPlatform : public Platform {
  public:
    // Needs the QApplication. Without a sound device of its own, it loads the sound module.
    explicit QtPlatform(std::unique_ptr<SoundDevice> sound = nullptr);
    ~QtPlatform() override;
    QtPlatform(const QtPlatform&) = delete;
    QtPlatform& operator=(const QtPlatform&) = delete;

    // Qt's own Japanese texts ("キャンセル"); false when they are not installed.
    bool loadTranslations();

    // The widgets that stand for a form and its controls while the form is shown, or null.
    // Makes the window of a non-modal form, hidden, so that laying it out before it is first
    // shown already counts its menu bar.
    void createWindow(Form& form);
    QWidget* windowOf(const Form& form) const;
    QWidget* clientOf(const Form& form) const;
    QWidget* widgetOf(const Control& control) const;
    QAction* actionOf(const MenuItem& item) const;
    // Ends every window; their forms may then be destroyed.
    void closeWindows();

    // The session is ending (a quit signal): the main window closes as at a system shutdown,
    // through its unload handler. Nobody is there to answer, so no question or window is
    // shown from now on: the quit question asked by that close counts as answered OK, every
    // other question as Cancel (OK when it has no Cancel), an open modal window ends, and
    // the program's loops end as the main window goes.
    void shutDown();
    // Calls shutDown for the signals that QuitSignals::catchSignals() catches.
    void shutDownOnQuitSignals();
    // Every key held on the keyboard gives repeated key-downs and one key-up at its release,
    // however late the window system's events are read (on X11 through the server's
    // detectable auto-repeat). False where the window system cannot promise it.
    bool keyRepeatWithoutReleases() const { return detectableRepeat_; }

    // --- Platform
    void timerChanged(Timer& timer) override;
    void timerDestroyed(Timer& timer) override;
    void DoEvents() override;
    void WaitForEvents() override;
    void Sleep(int ms) override;
    bool quitting() const override { return quitting_; }
    void Beep() override;
    int MsgBox(const std::string& text, int style, const std::string& title) override;
    std::string InputBox(const std::string& prompt, const std::string& title,
                         const std::string& defaultText) override;
    void showForm(Form& form) override;
    void showModal(Form& form) override;
    void formUnloaded(Form& form) override;
    void formCreated(Form& form) override;
    // The height of a line in the installed face that stands for the font.
    int TextHeight(const Font& font) const override;
    int screenWidthTwips() const override;
    int screenHeightTwips() const override;
    float twipsPerPixelX() const override;
    float twipsPerPixelY() const override;
    int mciSendString(const std::string& command, std::string* answer, int capacity) override;
    void sndPlaySound(const std::string& path, int flags) override;
    std::string nowText() const override;
    std::string programFolder() const override;

  private:
    struct Window {
        std::unique_ptr<QWidget> widget;
        FormView* view;
    };
    const Window* windowFor(const Form& form) const;
    // The window new dialogs and message boxes belong to.
    QWidget* ownerWindow() const;
    SoundDevice& sound();
    // What the window system's frame adds around a dialog's client area: as the last dialog
    // had it, or as the main window's frame has it before any dialog was shown.
    QSize dialogFrame() const;
    // The answer of a question that nobody may see once the session ends.
    int unseenAnswer(bool hasCancel) const;
    void useDetectableRepeat();

    std::map<const Timer*, std::unique_ptr<QTimer>> timers_;
    std::map<const Form*, Window> windows_;  // shown modeless, or modal while open
    Form* mainForm_ = nullptr;               // the first form shown modeless
    bool quitting_ = false;
    bool shuttingDown_ = false;
    bool closingForShutdown_ = false;  // inside the main window's close that shutDown asks for
    bool detectableRepeat_ = false;
    std::unique_ptr<QuitSignals> quitSignals_;
    QSize lastDialogFrame_;
    std::unique_ptr<SoundDevice> sound_;
    QTranslator translator_;
    bool translatorInstalled_ = false;
};
