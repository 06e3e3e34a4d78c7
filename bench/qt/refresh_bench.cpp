// The real window's refresh of a play frame on the offscreen platform, beside a plain memory
// copy of the same bytes in the same process.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <cstdio>
#include <memory>

#include "bench/bench_well.h"
#include "display/well_renderer.h"
#include "platform/qt/qt_conversions.h"
#include "platform/qt/qt_platform.h"

namespace {

constexpr int LargestStep = 7;

// The main window on the screen at the largest size, as during play, with a well in the
// cache.
class ShownWindow {
public:
    ShownWindow() {
        RecreateForm1();
        session = GameSession{};
        bench::SizePictures(LargestStep);
        LayoutMainWindow();
        bench::FillWell(8);
        for (Label* banner : {&form1().g_o0, &form1().g_o1, &form1().lblPause})
            banner->setVisible(false);  // as during play
        qt_.showForm(form1());
        if (!QTest::qWaitForWindowExposed(qt_.windowOf(form1())))
            std::fprintf(stderr, "the window was not shown: the repaints measure nothing\n");
        DrawWell(DrawRebuildCache);
        DrawWell(DrawWithFalling);
    }
    ~ShownWindow() { qt_.closeWindows(); }
    QWidget* widgetOf(const Control& c) const { return qt_.widgetOf(c); }

private:
    QtPlatform qt_;
};

// Made by the first benchmark that needs it, ended before the application.
std::unique_ptr<ShownWindow> shownWindow;

ShownWindow& Window() {
    if (!shownWindow) shownWindow = std::make_unique<ShownWindow>();
    return *shownWindow;
}

// What `main` holds shown on the screen, as the end of every frame does.
void BM_RefreshWindowPicture(benchmark::State& state) {
    Window();
    for (auto _ : state)
        form1().main.refresh();
}
BENCHMARK(BM_RefreshWindowPicture);

// Its two halves: taking the picture's pixels for Qt, and painting the widget at once.
void BM_ConvertWindowPicture(benchmark::State& state) {
    Window();
    QImage shown;
    for (auto _ : state) {
        CopyToQImage(form1().main.image, shown);
        benchmark::DoNotOptimize(shown.constBits());
    }
}
BENCHMARK(BM_ConvertWindowPicture);

void BM_RepaintWindowPicture(benchmark::State& state) {
    QWidget* picture = Window().widgetOf(form1().main);
    for (auto _ : state)
        picture->repaint();
}
BENCHMARK(BM_RepaintWindowPicture);

// What a synchronous repaint costs besides its pixels: one pixel of the picture.
void BM_RepaintOnePixelOfWindowPicture(benchmark::State& state) {
    QWidget* picture = Window().widgetOf(form1().main);
    for (auto _ : state)
        picture->repaint(10, 10, 1, 1);
}
BENCHMARK(BM_RepaintOnePixelOfWindowPicture);

// The repaint of the drawable area alone, as the refresh does it.
void BM_RepaintWindowPictureInside(benchmark::State& state) {
    QWidget* picture = Window().widgetOf(form1().main);
    const QRect inside = picture->rect().adjusted(2, 2, -2, -2);
    for (auto _ : state)
        picture->repaint(inside);
}
BENCHMARK(BM_RepaintWindowPictureInside);

// A whole play frame: drawn, stretched and shown.
void BM_PlayFrameOnTheWindow(benchmark::State& state) {
    Window();
    for (auto _ : state)
        DrawWell(DrawWithFalling);
    state.SetBytesProcessed(std::int64_t(state.iterations()) *
                            std::int64_t(bench::PlayFrameBytes(LargestStep)));
}
BENCHMARK(BM_PlayFrameOnTheWindow);

void BM_MemcpyOfAPlayFrame(benchmark::State& state) {
    bench::CopyBytes(state, bench::PlayFrameBytes(LargestStep));
}
BENCHMARK(BM_MemcpyOfAPlayFrame);

// The bytes of the window picture alone (204 x 661).
void BM_MemcpyOfTheWindowPicture(benchmark::State& state) {
    bench::CopyBytes(state, std::size_t(204) * 661 * sizeof(Color));
}
BENCHMARK(BM_MemcpyOfTheWindowPicture);

}  // namespace

int main(int argc, char** argv) {
    QTemporaryDir runtime;  // owner-only, as a runtime folder must be
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER")) qputenv("SDL_AUDIODRIVER", "dummy");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    shownWindow.reset();
    return 0;
}
