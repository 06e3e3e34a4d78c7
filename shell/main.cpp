// The program's entry: the Qt backend, then start-up, then the window's events until the
// main window closes.
#include <unistd.h>

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <utility>

#include "display/pictures.h"
#include "platform/qt/font_config_preload.h"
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

// Calls `seen` once, as the window gets its first Paint event.
class FirstPaintWatch : public QObject {
public:
    FirstPaintWatch(QWidget* window, std::function<void()> seen) : seen_(std::move(seen)) {
        if (window) window->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && seen_) std::exchange(seen_, {})();
        return false;
    }

private:
    std::function<void()> seen_;
};

// For timing the start-up from outside: with VULMEK_SHOWN_FD naming an open file descriptor,
// the program writes one line to it as the main window is first painted, then quits once the
// sound module has loaded. The close then makes the start-up's song, as a player's quit
// does, so that the run holds all that a start-up loads.
std::unique_ptr<FirstPaintWatch> ReportFirstPaint(QWidget* window, const SoundModule& sound) {
    const char* fd = std::getenv("VULMEK_SHOWN_FD");
    if (!fd) return nullptr;
    return std::make_unique<FirstPaintWatch>(window, [fd = std::atoi(fd), &sound] {
        [[maybe_unused]] const auto written = write(fd, "shown\n", 6);
        QMetaObject::invokeMethod(
            qApp,
            [&sound] {
                sound.awaitSettled();
                QCoreApplication::quit();
            },
            Qt::QueuedConnection);
    });
}

// The audio libraries are left until the window is on the screen: loading them alongside
// slowed its making, since they take the loader's and the memory map's locks that Qt's own
// plugins and fonts need. A window that is never painted starts them a little later.
constexpr std::chrono::milliseconds SoundStartLimit{250};

}  // namespace

int main(int argc, char** argv) {
    // A logout, kill or Ctrl+C closes the main window as a system shutdown does (options
    // written, music closed).
    QuitSignals::catchSignals();
    // What needs no window is read on threads of its own while the application is made.
    FontConfigPreload fonts;
    PrepareFormPictures();
    const SoundModule sound(SoundModule::besideProgram(), SoundModule::Start::Later);
    qInstallMessageHandler(DropMessage);
    QApplication app(argc, argv);
    QApplication::setApplicationName(AppName);
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(ToQImage(ProgramIcon()))));
    QtPlatform qt(sound.device());
    qt.shutDownOnQuitSignals();
    qt.loadTranslations();
    RecreateForm1();
    fonts.wait();
    qt.createWindow(form1());
    QWidget* window = qt.windowOf(form1());
    const auto startSound = [&sound] { sound.startLoading(); };
    FirstPaintWatch soundAfterPaint(window, [&startSound] {
        QMetaObject::invokeMethod(qApp, startSound, Qt::QueuedConnection);
    });
    QTimer::singleShot(SoundStartLimit, qApp, startSound);
    const auto report = ReportFirstPaint(window, sound);
    Main();
    const int code = qt.quitting() ? 0 : QApplication::exec();
    qt.closeWindows();
    return code;
}
