/*
 * Carries signals to the event loop through one process-wide pipe. catchSignals and the
 * constructor both open it on demand, so either may run first, and bytes already waiting make the
 * notifier call drain. The pipe stays open when a watcher is destroyed.
 */
#include "platform/qt/quit_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>

namespace {

constexpr std::array<int, 3> QuitSignalNumbers{SIGTERM, SIGINT, SIGHUP};

// The self-pipe: the handler writes, the event loop reads. -1 while not set up.
int pipeRead = -1;
int pipeWrite = -1;

// Only async-signal-safe calls here. A full pipe already holds a pending wake-up.
extern "C" void OnQuitSignal(int) {
    // write may change errno under the code that the signal interrupted.
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = write(pipeWrite, &byte, 1);
    errno = saved;
}

bool OpenPipe() {
    if (pipeRead >= 0) return true;
    std::array<int, 2> fds{};
    // Non-blocking, so the handler cannot stall on a full pipe and the emptying loops end instead
    // of waiting.
    if (pipe2(fds.data(), O_CLOEXEC | O_NONBLOCK) != 0) return false;
    pipeRead = fds[0];
    pipeWrite = fds[1];
    return true;
}

}  // namespace

bool QuitSignals::catchSignals() {
    // The pipe comes first: a handler may run as soon as it is installed.
    if (!OpenPipe()) return false;
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    bool ok = true;
    for (int number : QuitSignalNumbers)
        ok &= sigaction(number, &action, nullptr) == 0;
    return ok;
}

void QuitSignals::releaseSignals() {
    // Handlers go first, or a signal could add a byte after the emptying.
    for (int number : QuitSignalNumbers)
        std::signal(number, SIG_DFL);
    if (pipeRead < 0) return;
    char buffer[64];
    while (read(pipeRead, buffer, sizeof buffer) > 0) {
    }
}

QuitSignals::QuitSignals(std::function<void()> onQuit) : onQuit_(std::move(onQuit)) {
    if (!OpenPipe()) return;
    notifier_ = std::make_unique<QSocketNotifier>(pipeRead, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { drain(); });
}

QuitSignals::~QuitSignals() = default;

void QuitSignals::drain() {
    char buffer[64];
    bool caught = false;
    // Three signals before this runs leave three bytes but give one onQuit_ call.
    while (read(pipeRead, buffer, sizeof buffer) > 0)
        caught = true;
    if (caught && onQuit_) onQuit_();
}
