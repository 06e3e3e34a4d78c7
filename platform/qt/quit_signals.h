#pragma once
// The quit signals of a desktop session (SIGTERM from a logout or kill, SIGINT from Ctrl+C in
// the terminal, SIGHUP when the terminal goes away) turned into a call on the event loop's
// thread, where the windows may be touched.
//
//   QuitSignals::catchSignals();          // first thing in main: from now on none is lost
//   QApplication app(argc, argv);
//   QuitSignals watcher([] { ... });      // runs in the event loop after a signal

#include <QSocketNotifier>
#include <functional>
#include <memory>

class QuitSignals {
public:
    // Installs the handlers (they only write one byte to a pipe). Safe to call again.
    // False when the pipe or a handler could not be set up.
    static bool catchSignals();
    // Puts the default handlers back; signals that arrived and were not yet handled are
    // forgotten.
    static void releaseSignals();

    // Needs the QCoreApplication. Calls onQuit from the event loop once for the signals caught
    // since it last ran, including those that came before the watcher was made.
    explicit QuitSignals(std::function<void()> onQuit);
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

private:
    void drain();
    std::function<void()> onQuit_;
    std::unique_ptr<QSocketNotifier> notifier_;
};
