// The program's entry: the Qt backend, then start-up, then the window's events until the
// main window closes.
#include <QApplication>
#include <QIcon>

#include "display/layout.h"
#include "engine/game_session.h"
#include "platform/qt/qt_conversions.h"
#include "platform/qt/qt_platform.h"
#include "resources/icon.h"
#include "shell/form1.h"
#include "shell/startup.h"

namespace {

// Until start-up shows the window itself: its initial states, the first size, a fresh
// session with the block types of a first run.
void ShowInitialWindow() {
    LayoutMainWindow();
    for (int type = 0; type < BlockTypeCount; ++type) {
        session.blockEnabled[type] = (type <= 4 || type >= 8) ? 1 : 0;
    }
    ClearGameSession();
    platform().showForm(form1());
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("VULMEK");
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(ToQImage(ProgramIcon()))));
    QtPlatform qt;
    qt.loadTranslations();
    RecreateForm1();
    Main();
    if (!form1().visible() && !qt.quitting()) ShowInitialWindow();
    const int code = qt.quitting() ? 0 : QApplication::exec();
    qt.closeWindows();
    return code;
}
