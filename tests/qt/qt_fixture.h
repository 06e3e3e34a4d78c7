#pragma once
// The real window on the Qt backend, laid out at size 0 with a fresh session, shown and
// active. No sound device: the commands are only recorded.

#include <gtest/gtest.h>

#include <QApplication>
#include <QProcessEnvironment>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/qt/qt_platform.h"
#include "shell/form1.h"
#include "tests/private_x_server.h"

class RecordedSound : public SoundDevice {
  public:
    int mciSendString(const std::string& command, std::string*, int) override {
        commands.push_back(command);
        return 0;
    }
    void sndPlaySound(const std::string& path, int) override { waves.push_back(path); }
    std::vector<std::string> commands, waves;
};

class QtWindowTest : public ::testing::Test {
  protected:
    QtWindowTest();
    ~QtWindowTest() override;

    RecordedSound* sound = nullptr;  // owned by qt
    QtPlatform qt;
    Form1& f;
    QWidget* window = nullptr;

    QWidget* widget(const Control& c) const { return qt.widgetOf(c); }
    QWidget* client() const { return qt.clientOf(f); }
};

// Plays the user of the next modal window of type W once it is the active modal one; gives
// up after about ten seconds.
template <class W = QWidget>
void WhenModalOpens(std::function<void(std::type_identity_t<W>&)> play, int triesLeft = 1000) {
    QTimer::singleShot(10, [play, triesLeft] {
        auto* window = dynamic_cast<W*>(QApplication::activeModalWidget());
        if (window) {
            play(*window);
        } else if (triesLeft > 0) {
            WhenModalOpens<W>(play, triesLeft - 1);
        } else {
            ADD_FAILURE() << "the modal window never opened";
        }
    });
}

// The start-up state of a first run, as far as the window shows it.
void PrepareFirstRunWindow();

// For tests that run this program again as a child on a private X server: the folder for
// pictures a person can look at, and the child's exit code (negative when the server or the
// child could not be run). Whether Xvfb is there: tests/private_x_server.h.
QString OutputFolder();
int RunChildOnXvfb(const QString& mode, const QString& folder, QProcessEnvironment env);

// Starts the program as a player's start does (translations, a fresh main window, start-up)
// and waits until the main window is on the screen; null when it did not come up.
QWidget* StartLikeAPlayer(QtPlatform& qt);
