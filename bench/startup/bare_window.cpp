// The yardstick for the game's start-up: a bare Qt Widgets main window with a menu bar,
// built with the game's flags, reporting its first paint the way the game does.
#include <unistd.h>

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <cstdlib>

namespace {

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

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.menuBar()->addMenu("Game");
    QLabel label("bare");  // ends before the window, which then lets go of it
    window.setCentralWidget(&label);
    window.resize(400, 500);
    const char* fd = std::getenv("VULMEK_SHOWN_FD");
    FirstPaintReport report(fd ? std::atoi(fd) : -1);
    window.installEventFilter(&report);
    window.show();
    return QApplication::exec();
}
