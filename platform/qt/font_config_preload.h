#pragma once
// Reads the system's font configuration (fontconfig's rules and caches) on a thread of its own.
// Qt reads it at the first text a window measures, and it is the largest single step of a
// Qt start-up here; begun first thing in main, it runs beside the making of the application
// and of the game's own pictures.
//
//   FontConfigPreload fonts;       // first thing in main
//   QApplication app(argc, argv);
//   ...
//   fonts.wait();                  // before the first widget measures text
//
// Fontconfig lets any thread read its configuration; a reader that does not wait only does
// the same work twice.

#include <thread>

class FontConfigPreload {
public:
    FontConfigPreload();
    ~FontConfigPreload();
    FontConfigPreload(const FontConfigPreload&) = delete;
    FontConfigPreload& operator=(const FontConfigPreload&) = delete;

    // Returns once the configuration is read; at once after the first call.
    void wait();

private:
    std::thread thread_;
};
