#pragma once
// The test harness backend: a virtual clock drives the timers, input events are queued by the
// test, message and input boxes answer from a script, and sound is recorded instead of played.
//
//   HeadlessPlatform hp;            // installs itself
//   hp.post([] { form1().main.keyDown(VK_SPACE); });
//   hp.advance(1000);               // runs the fall clock's ticks due within that second

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/platform.h"

class HeadlessPlatform : public Platform {
public:
    HeadlessPlatform();
    ~HeadlessPlatform() override;

    // --- virtual time
    std::int64_t now() const { return now_; }
    // Moves the clock forward by ms, running every timer tick and queued event that falls due,
    // in time order.
    void advance(std::int64_t ms);
    // Queues an input event to run at the next pump (or advance), or at a given time.
    void post(std::function<void()> event);
    void postAt(std::int64_t time, std::function<void()> event);
    // Virtual milliseconds that one pass of the event pump takes.
    int pumpCostMs = 1;
    // The time at which a running timer next ticks, or -1.
    std::int64_t nextTick(const Timer& t) const;

    // --- recorded calls
    struct MessageBoxCall {
        std::string text;
        int style;
        std::string title;
    };
    std::vector<MessageBoxCall> messageBoxes;
    std::deque<int> messageBoxAnswers;  // consumed in order; MsgResultOk when empty
    std::vector<std::string> inputBoxPrompts;
    std::deque<std::string> inputBoxAnswers;  // "" (cancel) when empty
    std::vector<int> sleeps;
    std::function<void(int ms)> onSleep;  // called as each pause begins
    int beeps = 0;
    int doEventsCalls = 0;

    // Modal windows: the handler plays the user (clicks the window's OK button). Without one,
    // the window is unloaded at once.
    std::function<void(Form&)> onModal;
    std::vector<std::string> modalForms;  // names, in the order shown

    // The music device: every command text in order, answered by mciAnswer when set
    // (returning the code and filling the reply); otherwise 0 and, for a status query,
    // statusReply.
    std::vector<std::string> mciCommands;
    std::function<int(const std::string& command, std::string& reply)> mciAnswer;
    std::string statusReply = "playing";
    std::vector<std::string> wavesPlayed;  // paths, in order
    std::vector<int> waveFlags;

    float twipsX = 15, twipsY = 15;
    int screenWidthPx = 1920, screenHeightPx = 1080;
    std::string clockText = "2026/12/21 12:00:00";
    std::string programFolderPath = "/game";

    // A key pressed while the window has the keyboard, handled as the Qt backend handles it:
    // Tab moves the focus to the next control that takes it, in the order of creation; a
    // focused button gets the key (pressKey) and then, unless its key-down swallowed it, ←
    // moves the focus to the control before and → to the one after; elsewhere Enter presses
    // the default button.
    void typeKey(Form& form, std::int16_t keyCode);

    // Marks the program as ending, as the closing of the main window does.
    void setQuitting(bool on) { quitting_ = on; }

    // --- Platform
    void timerChanged(Timer& timer) override;
    void timerDestroyed(Timer& timer) override;
    void DoEvents() override;
    void WaitForEvents() override;
    void Sleep(int ms) override;
    bool quitting() const override { return quitting_; }
    void Beep() override { ++beeps; }
    int MsgBox(const std::string& text, int style, const std::string& title) override;
    std::string InputBox(const std::string& prompt, const std::string& title,
                         const std::string& defaultText) override;
    void showForm(Form& form) override;
    void showModal(Form& form) override;
    void formUnloaded(Form& form) override;
    int screenWidthTwips() const override { return int(screenWidthPx * twipsX); }
    int screenHeightTwips() const override { return int(screenHeightPx * twipsY); }
    float twipsPerPixelX() const override { return twipsX; }
    float twipsPerPixelY() const override { return twipsY; }
    int mciSendString(const std::string& command, std::string* answer, int capacity) override;
    void sndPlaySound(const std::string& path, int flags) override;
    std::string nowText() const override { return clockText; }
    std::string programFolder() const override { return programFolderPath; }

private:
    struct Posted {
        std::int64_t time;
        std::uint64_t seq;
        std::function<void()> event;
    };
    // Runs what is due at now_: queued events first, then timers, each once.
    bool runDue();
    // The earliest time something is due, or -1 when nothing is.
    std::int64_t nextDue() const;

    std::int64_t now_ = 0;
    std::uint64_t seq_ = 0;
    std::vector<Posted> posted_;
    std::map<Timer*, std::int64_t> due_;  // running timers and the time of their next tick
    std::vector<Timer*> timerOrder_;      // creation order, so ticks due together run stably
    bool quitting_ = false;
};
