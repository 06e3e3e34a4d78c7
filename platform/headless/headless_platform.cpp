/*
 * Runs the game's windows without a screen, on a simulated clock, now_. Posted events and running
 * timers are held with the time they fall due; advance(), DoEvents() and WaitForEvents() move the
 * clock and let runDue() deliver what is ripe, while Sleep() moves it and delivers nothing.
 * Message boxes, sounds and media commands are recorded, and answers come from queues or hooks
 * filled beforehand.
 */
#include "platform/headless/headless_platform.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "platform/controls.h"

namespace {

bool TakesFocus(const Control& c) {
    switch (c.kind()) {
        case ControlKind::CommandButton:
        case ControlKind::OptionButton:
        case ControlKind::ScrollBar:
        case ControlKind::PictureBox:
        case ControlKind::TextBox:
            return c.visible() && c.enabled();
        default:
            return false;
    }
}

void MoveFocus(Form& form, bool forward) {
    std::vector<Control*> stops;
    std::copy_if(form.controls.begin(), form.controls.end(), std::back_inserter(stops),
                 [](Control* c) { return TakesFocus(*c); });
    if (stops.empty()) return;
    const auto n = std::ptrdiff_t(stops.size());
    const auto at = std::find(stops.begin(), stops.end(), form.focused) - stops.begin();
    // A focus that is null or not among the stops leaves at equal to n, and the first stop is
    // taken in either direction. Going back adds n - 1 to avoid a negative index: with 3 stops, 0
    // goes to (0 + 2) % 3 = 2.
    const auto next = at == n ? 0 : (at + (forward ? 1 : n - 1)) % n;
    stops[std::size_t(next)]->setFocus();
}

}  // namespace

HeadlessPlatform::HeadlessPlatform() { installPlatform(this); }

// A different platform installed in the meantime stays in place.
HeadlessPlatform::~HeadlessPlatform() {
    if (&platform() == this) installPlatform(nullptr);
}

void HeadlessPlatform::typeKey(Form& form, std::int16_t keyCode) {
    if (keyCode == VK_TAB) {  // the window's key: no control sees it
        MoveFocus(form, true);
        return;
    }
    Control* focused = form.focused;
    if (focused && focused->kind() == ControlKind::CommandButton) {
        // pressKey() handles Space and Enter itself, so Enter on a focused button does not go on
        // to the default button. An arrow the handler swallowed comes back as 0 and moves nothing.
        const std::int16_t left = static_cast<CommandButton*>(focused)->pressKey(keyCode);
        if (left == VK_LEFT || left == VK_RIGHT) MoveFocus(form, left == VK_RIGHT);
        return;
    }
    const std::int16_t left = focused ? focused->keyDown(keyCode) : keyCode;
    if (left != VK_RETURN) return;
    const auto isDefault = [](Control* c) {
        return c->kind() == ControlKind::CommandButton &&
               static_cast<CommandButton*>(c)->defaultButton;
    };
    const auto button = std::find_if(form.controls.begin(), form.controls.end(), isDefault);
    if (button != form.controls.end()) (*button)->click();
}

void HeadlessPlatform::post(std::function<void()> event) { postAt(now_, std::move(event)); }

void HeadlessPlatform::postAt(std::int64_t time, std::function<void()> event) {
    posted_.push_back({time, seq_++, std::move(event)});
}

std::int64_t HeadlessPlatform::nextTick(const Timer& t) const {
    auto it = due_.find(const_cast<Timer*>(&t));
    return it == due_.end() ? -1 : it->second;
}

void HeadlessPlatform::timerChanged(Timer& timer) {
    if (std::find(timerOrder_.begin(), timerOrder_.end(), &timer) == timerOrder_.end()) {
        timerOrder_.push_back(&timer);
    }
    if (timer.enabled() && timer.interval() > 0) {
        // A change to a running timer starts a full interval from the present: at 100 with an
        // interval of 50, the tick is due at 150.
        due_[&timer] = now_ + timer.interval();
    } else {
        due_.erase(&timer);
    }
}

void HeadlessPlatform::timerDestroyed(Timer& timer) {
    due_.erase(&timer);
    timerOrder_.erase(std::remove(timerOrder_.begin(), timerOrder_.end(), &timer),
                      timerOrder_.end());
}

std::int64_t HeadlessPlatform::nextDue() const {
    std::int64_t best = -1;
    for (const Posted& p : posted_) {
        if (best < 0 || p.time < best) best = p.time;
    }
    for (const auto& [timer, time] : due_) {
        if (best < 0 || time < best) best = time;
    }
    return best;
}

bool HeadlessPlatform::runDue() {
    bool ran = false;
    // Input first, in the order it arrived; events queued meanwhile wait for the next pass.
    std::vector<Posted> ready;
    // Ripe events are moved out before any of them runs, so a handler may post into posted_
    // without disturbing the loop.
    auto split = std::stable_partition(posted_.begin(), posted_.end(),
                                       [&](const Posted& p) { return p.time > now_; });
    ready.assign(std::make_move_iterator(split), std::make_move_iterator(posted_.end()));
    posted_.erase(split, posted_.end());
    std::stable_sort(ready.begin(), ready.end(), [](const Posted& a, const Posted& b) {
        return a.time != b.time ? a.time < b.time : a.seq < b.seq;
    });
    for (Posted& p : ready) {
        ran = true;
        p.event();
    }
    // Then every timer that is due, once each, like the platform's coalesced timer messages.
    const std::vector<Timer*> order = timerOrder_;
    // Walks a copy, since a tick may create or destroy timers. One that is gone or stopped has no
    // entry in due_, so it is skipped before its pointer is followed.
    for (Timer* t : order) {
        auto it = due_.find(t);
        if (it == due_.end() || it->second > now_) continue;
        // Set before the tick, so a handler that stops or retimes the timer has the last word.
        // Counted from now_, not from the missed time: due at 100 with an interval of 50 and the
        // clock at 260, it ticks once and is next due at 310.
        it->second = now_ + t->interval();
        ran = true;
        t->tick();
    }
    return ran;
}

void HeadlessPlatform::advance(std::int64_t ms) {
    const std::int64_t target = now_ + ms;
    for (;;) {
        const std::int64_t t = nextDue();
        if (t < 0 || t > target) break;
        // The clock halts at each due time, so a 30 ms timer started at 0 ticks at 30, 60 and 90
        // within advance(100). Overdue work does not turn the clock back.
        now_ = std::max(now_, t);
        runDue();
    }
    now_ = std::max(now_, target);
}

void HeadlessPlatform::DoEvents() {
    ++doEventsCalls;
    now_ += pumpCostMs;
    runDue();
}

void HeadlessPlatform::WaitForEvents() {
    ++doEventsCalls;
    const std::int64_t t = nextDue();
    // With nothing queued or running, no later time exists to jump to.
    if (t < 0) throw std::logic_error("waiting for events, but no timer runs and none is queued");
    now_ = std::max(now_, t);
    runDue();
}

void HeadlessPlatform::Sleep(int ms) {
    sleeps.push_back(ms);
    if (onSleep) onSleep(ms);
    now_ += ms;
}

int HeadlessPlatform::MsgBox(const std::string& text, int style, const std::string& title) {
    messageBoxes.push_back({text, style, title});
    if (messageBoxAnswers.empty()) return MsgResultOk;
    const int answer = messageBoxAnswers.front();
    messageBoxAnswers.pop_front();
    return answer;
}

std::string HeadlessPlatform::InputBox(const std::string& prompt, const std::string& title,
                                       const std::string& defaultText) {
    inputBoxPrompts.push_back(prompt);
    // With no answer queued the result is empty; defaultText is not used.
    if (inputBoxAnswers.empty()) return {};
    std::string answer = inputBoxAnswers.front();
    inputBoxAnswers.pop_front();
    return answer;
}

void HeadlessPlatform::showForm(Form& form) {
    form.load();
    form.setVisible(true);
}

void HeadlessPlatform::showModal(Form& form) {
    form.load();
    modalForms.push_back(form.name());
    form.setVisible(true);
    if (onModal) onModal(form);
    // A script that leaves the window open would block a real program forever.
    if (form.isLoaded()) form.unload();
}

void HeadlessPlatform::formUnloaded(Form& form) {}

int HeadlessPlatform::mciSendString(const std::string& command, std::string* answer,
                                    int capacity) {
    mciCommands.push_back(command);
    std::string reply;
    int code = 0;
    if (mciAnswer) {
        code = mciAnswer(command, reply);
    } else if (command.rfind("status", 0) == 0) {
        reply = statusReply;
    }
    // capacity counts the terminating null, as in the platform's call, so 4 leaves room for 3
    // characters.
    if (answer && capacity > 0) *answer = reply.substr(0, std::size_t(capacity - 1));
    return code;
}

void HeadlessPlatform::sndPlaySound(const std::string& path, int flags) {
    wavesPlayed.push_back(path);
    waveFlags.push_back(flags);
}
