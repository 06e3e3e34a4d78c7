// The program's entry: the Qt backend, then start-up, then the window's events until the
// main window closes.
#include <QApplication>
#include <QIcon>

#include "platform/qt/qt_conversions.h"
#include "platform/qt/qt_platform.h"
#include "resources/icon.h"
#include "shell/form1.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("VULMEK");
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(ToQImage(ProgramIcon()))));
    QtPlatform qt;
    qt.loadTranslations();
    RecreateForm1();
    qt.createWindow(form1());
    Main();
    const int code = qt.quitting() ? 0 : QApplication::exec();
    qt.closeWindows();
    return code;
}
