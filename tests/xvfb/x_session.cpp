/*
 * Talks to an X server over a connection of its own: keys go in through XTEST, while window
 * titles, sizes, pixels and focus are read back with plain Xlib requests. A request about a
 * vanished window yields an empty or zero result, so callers can poll these queries through
 * WaitFor. Keys and close requests are synced to the server before the call returns, which keeps
 * them in the order the test made them. BusyCores stands apart and only burns processor time in
 * forked children.
 */
#include "tests/xvfb/x_session.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QThread>
#include <thread>

// Last: the X headers define macros that clash with Qt's names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

// --- XClient

namespace {

// A window may go between the listing and the question about it: that is no failure.
int IgnoreXError(Display*, XErrorEvent*) {
    return 0;
}

}  // namespace

XClient::XClient(const QString& display) {
    // The handler is process-wide, and Xlib's default one would exit the test program on the first
    // error.
    XSetErrorHandler(IgnoreXError);
    display_ = XOpenDisplay(display.toLocal8Bit().constData());
    if (!display_) return;
    int event = 0, error = 0, major = 0, minor = 0;
    xtest_ = XTestQueryExtension(display_, &event, &error, &major, &minor);
}

XClient::~XClient() {
    if (display_) XCloseDisplay(display_);
}

bool XClient::ready() const {
    return display_ && xtest_;
}

void XClient::send(const char* key, bool down) {
    const KeyCode code = XKeysymToKeycode(display_, XStringToKeysym(key));
    XTestFakeKeyEvent(display_, code, down ? True : False, CurrentTime);
    // Without this the event could sit in Xlib's output buffer while the test sleeps or polls
    // something else.
    XSync(display_, False);
}

void XClient::press(const char* key) {
    send(key, true);
}

void XClient::release(const char* key) {
    send(key, false);
}

void XClient::tap(const char* key) {
    press(key);
    release(key);
}

void XClient::tapWithAlt(const char* key) {
    press("Alt_L");
    tap(key);
    release("Alt_L");
}

std::string XClient::titleOf(XWindowId window) const {
    const Atom netName = XInternAtom(display_, "_NET_WM_NAME", False);
    Atom type = None;
    int format = 0;
    unsigned long items = 0, left = 0;
    unsigned char* data = nullptr;
    std::string title;
    // The length counts 32-bit units, so 256 reads at most 1024 bytes of title. A window without
    // the property leaves data null and the title empty.
    if (XGetWindowProperty(display_, window, netName, 0, 256, False, AnyPropertyType, &type,
                           &format, &items, &left, &data) == Success &&
        data) {
        title.assign(reinterpret_cast<const char*>(data), items);
    }
    if (data) XFree(data);
    return title;
}

std::vector<XWindowId> XClient::shownWindows(const std::string& title) const {
    std::vector<XWindowId> found;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count)) {
        return found;
    }
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display_, children[i], &attributes) &&
            attributes.map_state == IsViewable && !attributes.override_redirect &&
            titleOf(children[i]) == title) {
            found.push_back(children[i]);
        }
    }
    if (children) XFree(children);
    return found;
}

std::pair<int, int> XClient::sizeOf(XWindowId window) const {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display_, window, &attributes)) return {0, 0};
    return {attributes.width, attributes.height};
}

std::vector<unsigned char> XClient::pictureOf(XWindowId window) const {
    const auto [width, height] = sizeOf(window);
    if (width == 0 || height == 0) return {};
    XImage* image =
        XGetImage(display_, window, 0, 0, unsigned(width), unsigned(height), AllPlanes, ZPixmap);
    if (!image) return {};
    const auto* data = reinterpret_cast<const unsigned char*>(image->data);
    // Rows are bytes_per_line long, padding included. The copy must come before XDestroyImage,
    // which frees the pixels too.
    std::vector<unsigned char> pixels(data, data + std::size_t(image->bytes_per_line) * height);
    XDestroyImage(image);
    return pixels;
}

XWindowId XClient::focus() const {
    Window window = None;
    int revert = 0;
    XGetInputFocus(display_, &window, &revert);
    return window;
}

void XClient::askToClose(XWindowId window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the message to the client that created the
    // window. That client decides what to do, so the window may still be open afterwards.
    XSendEvent(display_, window, False, NoEventMask, &event);
    XSync(display_, False);
}

// --- waiting and load

bool WaitFor(const std::function<bool()>& condition, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        // The condition is tested before the clock, so even a timeout of 0 tests it once. With 50
        // ms and a quick condition the tests fall near 0, 20, 40 and 60 ms, and the last one
        // failing ends the wait.
        if (clock.elapsed() > timeoutMs) return false;
        QThread::msleep(20);
    }
    return true;
}

BusyCores::BusyCores() {
    // hardware_concurrency may return 0 when the count is unknown; max then still gives two
    // children. Four cores give eight.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    for (unsigned i = 0; i < 2 * cores; ++i) {
        const pid_t pid = fork();
        // The child must never leave this loop, or it would go on running the tests as a second
        // copy.
        if (pid == 0) {
            volatile unsigned long spins = 0;
            for (;;)
                spins = spins + 1;
        }
        // A failed fork returns -1, which must stay out of the list: kill with -1 signals every
        // process it may.
        if (pid > 0) pids_.push_back(pid);
    }
}

BusyCores::~BusyCores() {
    // All are killed before the first wait, so none spins on meanwhile; waitpid then reaps them,
    // leaving no zombies.
    for (int pid : pids_)
        kill(pid, SIGKILL);
    for (int pid : pids_)
        waitpid(pid, nullptr, 0);
}
