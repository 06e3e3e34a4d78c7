// The program's entry: the Qt backend, then start-up, then the window's events until the
// main window closes.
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
#include "platform/sdl/sound_module.h"
#include "resources/icon.h"
#include "shell/form1.h"
#include "shell/startup.h"

namespace {

// The game keeps its console silent: what Qt has to say about a failed file call or a missing
// font is no news for the player, and failures that matter have their message box.
void DropMessage(QtMsgType, const QMessageLogContext&, const QString&) {}

// For timing the start-up from outside: with VULMEK_SHOWN_FD naming an open file descriptor,
// the program writes one line to it once the main window has first been painted, then quits
// as soon as the music is ready too, so that the run holds all that a start-up loads.
class FirstPaintReport : public QObject {
public:
    FirstPaintReport(int fd, const SoundModule& sound) : fd_(fd), sound_(sound) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || fd_ < 0) return false;
        [[maybe_unused]] const auto written = write(fd_, "shown\n", 6);
        fd_ = -1;
        sound_.awaitSettled();
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        return false;
    }

private:
    int fd_;
    const SoundModule& sound_;
};

std::unique_ptr<FirstPaintReport> ReportFirstPaint(QWidget* window, const SoundModule& sound) {
    const char* fd = std::getenv("VULMEK_SHOWN_FD");
    if (!fd || !window) return nullptr;
    auto report = std::make_unique<FirstPaintReport>(std::atoi(fd), sound);
    window->installEventFilter(report.get());
    return report;
}

}  // namespace

int main(int argc, char** argv) {
    const SoundModule sound;  // the audio libraries load while the window is made
    // A logout, kill or Ctrl+C closes the main window as a system shutdown does (options
    // written, music closed).
    QuitSignals::catchSignals();
    qInstallMessageHandler(DropMessage);
    QApplication app(argc, argv);
    QApplication::setApplicationName("VULMEK");
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(ToQImage(ProgramIcon()))));
    QtPlatform qt(sound.device());
    qt.shutDownOnQuitSignals();
    qt.loadTranslations();
    RecreateForm1();
    qt.createWindow(form1());
    const auto report = ReportFirstPaint(qt.windowOf(form1()), sound);
    Main();
    const int code = qt.quitting() ? 0 : QApplication::exec();
    qt.closeWindows();
    return code;
}
