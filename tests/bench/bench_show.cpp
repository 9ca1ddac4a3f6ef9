// The full-screen show on an X server of its own: a timer tick to the next 1920 x 1080 picture
// painted on the screen, and a slot opened full screen, each as a ratio to a plain decode of
// the same file.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <cstdlib>

#include "platform/qt/qt_desktop.h"
#include "tests/bench/bench_on_x.h"
#include "tests/bench/ratio.h"
#include "tests/e2e/support/x_session.h"
#include "viewer/viewer_program.h"

namespace {

constexpr int kFiles = 3;

// Three 1920 x 1080 BMP files, made once.
const QTemporaryDir& pictureFolder() {
    static QTemporaryDir folder;
    static const bool made = [] {
        QImage image(1920, 1080, QImage::Format_RGB32);
        for (int i = 0; i < kFiles; ++i) {
            image.fill(QColor::fromHsv(i * 90, 200, 200));
            image.save(folder.filePath(QStringLiteral("p%1.bmp").arg(i)), "BMP");
        }
        return true;
    }();
    (void)made;
    return folder;
}

QApplication& app() {
    return *static_cast<QApplication*>(QCoreApplication::instance());
}

// A viewer on the real desktop, its file list on the picture folder and the first picture in
// slot 0.
struct Viewer {
    Viewer() : desktop(app()), program(desktop) {
        program.start();
        program.browserLists().setFolder(pictureFolder().path().toStdString());
        platform::Control& files = program.context().browser().fileList();
        files.userSelected(0);
        files.mouseDown({platform::button::kLeft});
        desktop.clock.processEvents();
    }
    viewer::ShowWindow& show() { return *program.context().showWindow(); }
    qtdesk::QtDesktop desktop;
    viewer::ViewerProgram program;
};

// One plain decode of a picture of the folder.
void decodeOne() {
    QImageReader reader(pictureFolder().filePath(QStringLiteral("p0.bmp")));
    QImage image = reader.read();
    benchmark::DoNotOptimize(image);
}

// The figure, in milliseconds for all the runs, as a ratio to the plain decode.
void reportAgainstDecode(benchmark::State& state, double measuredMs) {
    bench::reportRatio(state, measuredMs / static_cast<double>(state.iterations()),
                       bench::millisecondsPerRun(decodeOne), "decode_ms");
}

void BM_DecodeOneWithQImageReader(benchmark::State& state) {
    const QString path = pictureFolder().filePath(QStringLiteral("p0.bmp"));
    for (auto _ : state) {
        QImageReader reader(path);
        QImage image = reader.read();
        benchmark::DoNotOptimize(image);
    }
}
BENCHMARK(BM_DecodeOneWithQImageReader)->Unit(benchmark::kMillisecond);

void BM_TickToNextPictureOnScreen(benchmark::State& state) {
    Viewer viewer;
    viewer.program.browserLists().setFolder(pictureFolder().path().toStdString());
    viewer.program.slideshow().loopCommand();
    viewer.show().repaint();
    QElapsedTimer clock;
    clock.start();
    for (auto _ : state) {
        viewer.show().showTimer().tick();
        // Painted and sent to the X server before the next tick.
        viewer.show().repaint();
    }
    reportAgainstDecode(state, static_cast<double>(clock.nsecsElapsed()) / 1e6);
}
BENCHMARK(BM_TickToNextPictureOnScreen)->Unit(benchmark::kMillisecond);

void BM_OpenSlotFullScreen(benchmark::State& state) {
    Viewer viewer;
    viewer::BrowserWindow& browser = viewer.program.context().browser();
    double openMs = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        browser.frame(0).mouseUp({platform::button::kLeft});
        viewer.show().repaint();
        openMs += static_cast<double>(clock.nsecsElapsed()) / 1e6;
        state.PauseTiming();
        viewer.show().pictureFrame().click();
        viewer.desktop.clock.processEvents();
        state.ResumeTiming();
    }
    reportAgainstDecode(state, openMs);
}
BENCHMARK(BM_OpenSlotFullScreen)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::runOnXServer(argc, argv, 1920, 1080);
}
