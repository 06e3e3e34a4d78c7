// The program's entry: the Qt backend, then start-up, then the window's events until the
// main window closes.
#include <SDL.h>
#include <unistd.h>

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QWidget>
#include <cstdlib>
#include <memory>

#include "platform/qt/qt_conversions.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/quit_signals.h"
#include "resources/icon.h"
#include "shell/form1.h"
#include "shell/startup.h"

namespace {

// The game keeps its console silent: what Qt or SDL have to say about a failed file call, a
// missing font or the audio driver is no news for the player, and failures that matter have
// their message box.
void DropMessage(QtMsgType, const QMessageLogContext&, const QString&) {}
void DropSdlMessage(void*, int, SDL_LogPriority, const char*) {}

// For timing the start-up from outside: with VULMEK_SHOWN_FD naming an open file descriptor,
// the program writes one line to it once the main window has first been painted, then quits.
class FirstPaintReport : public QObject {
public:
    explicit FirstPaintReport(int fd) : fd_(fd) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || fd_ < 0) return false;
        [[maybe_unused]] const auto written = write(fd_, "shown\n", 6);
        fd_ = -1;
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        return false;
    }

private:
    int fd_;
};

std::unique_ptr<FirstPaintReport> ReportFirstPaint(QWidget* window) {
    const char* fd = std::getenv("VULMEK_SHOWN_FD");
    if (!fd || !window) return nullptr;
    auto report = std::make_unique<FirstPaintReport>(std::atoi(fd));
    window->installEventFilter(report.get());
    return report;
}

}  // namespace

int main(int argc, char** argv) {
    // A logout, kill or Ctrl+C closes the main window as a system shutdown does (options
    // written, music closed); SDL would otherwise take the signals for a quit event nobody reads.
    QuitSignals::catchSignals();
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    qInstallMessageHandler(DropMessage);
    SDL_LogSetOutputFunction(DropSdlMessage, nullptr);
    QApplication app(argc, argv);
    QApplication::setApplicationName("VULMEK");
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(ToQImage(ProgramIcon()))));
    QtPlatform qt;
    qt.shutDownOnQuitSignals();
    qt.loadTranslations();
    RecreateForm1();
    qt.createWindow(form1());
    const auto report = ReportFirstPaint(qt.windowOf(form1()));
    Main();
    const int code = qt.quitting() ? 0 : QApplication::exec();
    qt.closeWindows();
    return code;
}
