// Placing twenty full-HD pictures into the slots, and one layout pass with all twenty filled, on
// the real desktop (offscreen), beside a plain decode of the same files.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <cstdlib>

#include "platform/qt/qt_desktop.h"
#include "viewer/viewer_program.h"

namespace {

constexpr int kFiles = 20;

// Twenty 1920 x 1080 BMP files, made once; the folder also serves as the program folder.
const QTemporaryDir& pictureFolder() {
    static QTemporaryDir folder;
    static const bool made = [] {
        QImage image(1920, 1080, QImage::Format_RGB32);
        for (int i = 0; i < kFiles; ++i) {
            image.fill(QColor::fromHsv(i * 17, 200, 200));
            image.save(folder.filePath(QStringLiteral("p%1.bmp").arg(i, 2, 10, QLatin1Char('0'))),
                       "BMP");
        }
        return true;
    }();
    (void)made;
    return folder;
}

QApplication& app() {
    return *static_cast<QApplication*>(QCoreApplication::instance());
}

// A viewer on the real desktop, its file list on the picture folder.
struct Viewer {
    Viewer() : desktop(app()), program(desktop) {
        program.start();
        program.browserLists().setFolder(pictureFolder().path().toStdString());
    }
    void placeAll() {
        platform::Control& files = program.context().browser().fileList();
        for (int i = 0; i < kFiles; ++i) {
            files.userSelected(i);
            files.mouseDown({platform::button::kLeft});
        }
        desktop.clock.processEvents();
    }
    qtdesk::QtDesktop desktop;
    viewer::ViewerProgram program;
};

void BM_DecodeWithQImageReader(benchmark::State& state) {
    const QDir folder(pictureFolder().path());
    const QStringList names = folder.entryList({QStringLiteral("*.bmp")}, QDir::Files);
    for (auto _ : state) {
        for (const QString& name : names) {
            QImageReader reader(folder.filePath(name));
            QImage image = reader.read();
            benchmark::DoNotOptimize(image);
        }
    }
}
BENCHMARK(BM_DecodeWithQImageReader)->Unit(benchmark::kMillisecond);

void BM_PlaceTwentyInSlots(benchmark::State& state) {
    pictureFolder();
    Viewer viewer;
    for (auto _ : state)
        viewer.placeAll();
}
BENCHMARK(BM_PlaceTwentyInSlots)->Unit(benchmark::kMillisecond);

void BM_LayoutPassTwentyFilled(benchmark::State& state) {
    pictureFolder();
    Viewer viewer;
    viewer.placeAll();
    viewer::BrowserWindow& window = viewer.program.context().browser();
    bool wide = false;
    for (auto _ : state) {
        // Alternate between two sizes so that every pass moves every control.
        wide = !wide;
        window.clientResized(wide ? 18000 : 14000, wide ? 14000 : 11000);
        viewer.desktop.clock.processEvents();
    }
}
BENCHMARK(BM_LayoutPassTwentyFilled)->Unit(benchmark::kMillisecond);

}  // namespace

// The application must outlive every benchmark and go before the process exits.
int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    int appArgc = 1;
    QApplication application(appArgc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
