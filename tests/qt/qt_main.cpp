// The Qt tests run inside one QApplication: without a display, on the offscreen platform,
// with a private runtime folder and no sound card. Started with --screenshot-child, the
// program instead draws the real window (or, with --startup-child, starts up as a player's
// program does, with --dialogs-child opens its modal windows, or with --close-child closes
// them as a window manager does) on the X display it is given
// and saves pictures of it (see screenshot_test.cpp).
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <cstring>

int RunScreenshotChild(const char* folder);  // screenshot_test.cpp
int RunStartupChild(const char* folder);     // startup_xvfb_test.cpp
int RunDialogsChild(const char* folder);     // dialog_screenshot_test.cpp
int RunCloseChild(const char* folder);       // dialog_close_test.cpp

namespace {

void SetIfUnset(const char* name, const QByteArray& value) {
    if (qEnvironmentVariableIsEmpty(name)) qputenv(name, value);
}

}  // namespace

int main(int argc, char** argv) {
    const bool screenshotChild = argc == 3 && std::strcmp(argv[1], "--screenshot-child") == 0;
    const bool startupChild = argc == 3 && std::strcmp(argv[1], "--startup-child") == 0;
    const bool dialogsChild = argc == 3 && std::strcmp(argv[1], "--dialogs-child") == 0;
    const bool closeChild = argc == 3 && std::strcmp(argv[1], "--close-child") == 0;
    // The window-size tests alone, on the display given (see window_sizes_test.cpp).
    const bool sizesChild = argc == 3 && std::strcmp(argv[1], "--window-sizes-child") == 0;
    const bool child = screenshotChild || startupChild || dialogsChild || closeChild || sizesChild;
    QTemporaryDir runtime;  // created with owner-only access, as the runtime folder must be
    if (!child) SetIfUnset("QT_QPA_PLATFORM", "offscreen");
    SetIfUnset("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    SetIfUnset("SDL_AUDIODRIVER", "dummy");
    QApplication app(argc, argv);
    QApplication::setApplicationName("VULMEK");
    if (screenshotChild) return RunScreenshotChild(argv[2]);
    if (startupChild) return RunStartupChild(argv[2]);
    if (dialogsChild) return RunDialogsChild(argv[2]);
    if (closeChild) return RunCloseChild(argv[2]);
    if (sizesChild) {
        argc = 1;
        ::testing::GTEST_FLAG(filter) = "WindowSizes.*";
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
