#pragma once
// What the tests on a private X server need: the server itself, a connection of the test's
// own that types through XTEST and looks at the windows on the screen, and busy cores.

#include <QString>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/private_x_server.h"

using XWindowId = unsigned long;

class XClient {
public:
    explicit XClient(const QString& display);
    ~XClient();
    XClient(const XClient&) = delete;
    XClient& operator=(const XClient&) = delete;
    // Connected, with the XTEST extension.
    bool ready() const;

    // Keys by their X names ("space", "F1", "Alt_L", "Return"), as a keyboard sends them.
    void press(const char* key);
    void release(const char* key);
    void tap(const char* key);
    // Alt held around the key, as for a menu's access key.
    void tapWithAlt(const char* key);

    // The top-level windows on the screen whose title is exactly this (UTF-8); menus and
    // other pop-ups do not count.
    std::vector<XWindowId> shownWindows(const std::string& title) const;
    // Width and height in pixels; 0 x 0 for a window that is gone.
    std::pair<int, int> sizeOf(XWindowId window) const;
    // The window's pixels as the screen shows them, row by row in the server's format; empty
    // for a window that is gone. Two pictures of the same window compare equal when nothing in
    // it changed.
    std::vector<unsigned char> pictureOf(XWindowId window) const;
    // The window that has the keyboard focus.
    XWindowId focus() const;
    // Asks a window to close, as a window manager's close box does.
    void askToClose(XWindowId window);

private:
    void send(const char* key, bool down);
    std::string titleOf(XWindowId window) const;
    struct _XDisplay* display_ = nullptr;
    bool xtest_ = false;
};

// Polls every 20 ms until the condition holds or the time is up; true when it held.
bool WaitFor(const std::function<bool()>& condition, int timeoutMs);

// One spinning process per core for as long as it lives, to load the machine.
class BusyCores {
public:
    BusyCores();
    ~BusyCores();
    BusyCores(const BusyCores&) = delete;
    BusyCores& operator=(const BusyCores&) = delete;
    int count() const { return int(pids_.size()); }

private:
    std::vector<int> pids_;
};
