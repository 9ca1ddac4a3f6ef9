// The viewer's slots on the real desktop, on an X server of its own so that every repaint goes
// to X: a window resize until it has repainted with twenty filled slots, beside a plain decode
// loop of the same files; what twenty large pictures in the slots hold in memory, beside the
// pixels the slots show; and a metafile of wide-pen shapes into a slot, beside the same file
// drawn at the slot's size (28 KB of 2000 shapes). Each figure comes with its ratio to its
// yardstick.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QWidget>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>

#include "platform/qt/pictures/wmf_reader.h"
#include "platform/qt/qt_desktop.h"
#include "tests/bench/bench_on_x.h"
#include "tests/e2e/support/x_session.h"
#include "tests/unit/picture_builders.h"
#include "viewer/viewer_program.h"

namespace {

constexpr int kFiles = 20;
constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;

// Twenty BMP files of one size, made once per size; the folder also serves as the program folder.
const QTemporaryDir& pictureFolder(int width, int height) {
    static std::map<std::pair<int, int>, std::unique_ptr<QTemporaryDir>> folders;
    auto& folder = folders[{width, height}];
    if (!folder) {
        folder = std::make_unique<QTemporaryDir>();
        QImage image(width, height, QImage::Format_RGB32);
        for (int i = 0; i < kFiles; ++i) {
            image.fill(QColor::fromHsv(i * 17, 200, 200));
            image.save(folder->filePath(QStringLiteral("p%1.bmp").arg(i, 2, 10, QLatin1Char('0'))),
                       "BMP");
        }
    }
    return *folder;
}

QApplication& app() {
    return *static_cast<QApplication*>(QCoreApplication::instance());
}

double milliseconds(const QElapsedTimer& clock) {
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

// Bytes the process holds in memory now.
double residentMiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) /
           (1024.0 * 1024.0);
}

// Lets the window system deliver what is pending, the repaints included.
void drain() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

// A viewer on the real desktop, its file list on a folder of pictures.
struct Viewer {
    explicit Viewer(const QString& folder) : desktop(app()), program(desktop) {
        program.start();
        program.browserLists().setFolder(folder.toStdString());
        drain();
    }
    void place(int file) {
        platform::Control& files = browser().fileList();
        files.userSelected(file);
        files.mouseDown({platform::button::kLeft});
        files.mouseUp({platform::button::kLeft});
    }
    void placeAll() {
        for (int i = 0; i < kFiles; ++i)
            place(i);
        drain();
    }
    viewer::BrowserWindow& browser() { return program.context().browser(); }
    QWidget* window() {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible() && widget->windowTitle() == QStringLiteral("LUMORA W95 and NT"))
                return widget;
        }
        return nullptr;
    }
    // Resizes the real window and waits until the browser's model has the new inner size and the
    // window has repainted.
    bool resize(int width, int height) {
        QWidget* top = window();
        if (top == nullptr)
            return false;
        top->showNormal();
        top->resize(width, height);
        QElapsedTimer clock;
        clock.start();
        const double wanted = width * desktop.screen.twipsPerPixelX();
        while (browser().clientWidth() != wanted && clock.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        drain();
        return browser().clientWidth() == wanted;
    }
    // The pixels the slots show: the frames' areas on the screen.
    double shownPixels() {
        const double tx = desktop.screen.twipsPerPixelX();
        const double ty = desktop.screen.twipsPerPixelY();
        double pixels = 0;
        for (int i = 0; i < kFiles; ++i) {
            const platform::RectTwips r = browser().frame(i).rect();
            pixels += (r.width / tx) * (r.height / ty);
        }
        return pixels;
    }
    // The pixels the slots' pictures hold.
    double heldPixels() {
        double pixels = 0;
        for (int i = 0; i < kFiles; ++i) {
            if (const platform::Picture& picture = browser().frame(i).picture())
                pixels += static_cast<double>(picture->width) * picture->height;
        }
        return pixels;
    }
    qtdesk::QtDesktop desktop;
    viewer::ViewerProgram program;
};

double decodeLoopMs(const QString& folderPath) {
    const QDir folder(folderPath);
    const QStringList names = folder.entryList({QStringLiteral("*.bmp")}, QDir::Files);
    QElapsedTimer clock;
    clock.start();
    for (const QString& name : names) {
        QImageReader reader(folder.filePath(name));
        QImage image = reader.read();
        benchmark::DoNotOptimize(image);
    }
    return milliseconds(clock);
}

void reportRatio(benchmark::State& state, double measuredMs, double yardstickMs,
                 const char* yardstick) {
    const double runs = static_cast<double>(state.iterations());
    state.counters[yardstick] = yardstickMs / runs;
    state.counters["ratio"] = measuredMs / yardstickMs;
}

// What twenty 4000 x 3000 pictures in the slots, and then one of them full screen, add to the
// process, against the pixels the slots show and the one full picture. First, on a heap that no
// earlier benchmark has left room in.
void BM_MemoryTwentyLargeSlots(benchmark::State& state) {
    constexpr int kWidth = 4000;
    constexpr int kHeight = 3000;
    constexpr double kFullMiB = kWidth * kHeight * 4.0 / (1024 * 1024);
    const QString folder = pictureFolder(kWidth, kHeight).path();
    for (auto _ : state) {
        Viewer viewer(folder);
        const double before = residentMiB();
        viewer.placeAll();
        const double slots = residentMiB() - before;
        const double shownMiB = viewer.shownPixels() * 4 / (1024 * 1024);
        const double heldMiB = viewer.heldPixels() * 4 / (1024 * 1024);
        viewer.browser().frame(0).mouseUp({platform::button::kLeft});
        drain();
        const double withShow = residentMiB() - before;
        state.counters["held_mib"] = heldMiB;
        state.counters["process_mib"] = slots;
        state.counters["shown_mib"] = shownMiB;
        state.counters["with_full_screen_mib"] = withShow;
        state.counters["ratio"] = std::max(heldMiB, slots) / shownMiB;
        state.counters["full_screen_ratio"] = withShow / (2 * shownMiB + kFullMiB);
    }
}
BENCHMARK(BM_MemoryTwentyLargeSlots)->Iterations(1)->Unit(benchmark::kMillisecond);

// Window resize until repainted with twenty filled slots, against decoding the twenty files.
void BM_ResizeRepaintTwentyFilled(benchmark::State& state) {
    const QString folder =
        pictureFolder(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))).path();
    Viewer viewer(folder);
    viewer.placeAll();
    if (!viewer.resize(1400, 900)) {
        state.SkipWithError("the window kept its size");
        return;
    }
    double resizeMs = 0;
    double decodeMs = 0;
    bool wide = false;
    for (auto _ : state) {
        // Alternate between two sizes so that every pass moves every control.
        wide = !wide;
        QElapsedTimer clock;
        clock.start();
        if (!viewer.resize(wide ? 1600 : 1200, wide ? 1000 : 800)) {
            state.SkipWithError("the window kept its size");
            return;
        }
        const double ms = milliseconds(clock);
        state.SetIterationTime(ms / 1000);
        resizeMs += ms;
        decodeMs += decodeLoopMs(folder);
    }
    reportRatio(state, resizeMs, decodeMs, "decode_loop_ms");
}
BENCHMARK(BM_ResizeRepaintTwentyFilled)
    ->Args({1920, 1080})
    ->Args({4000, 3000})
    ->Iterations(11)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_WidePenMetafileIntoSlot(benchmark::State& state) {
    QTemporaryDir folder;
    const QByteArray bytes = picturetest::wmf::widePenMetafile(2000);
    QFile file(folder.filePath(QStringLiteral("wide.wmf")));
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    file.close();
    Viewer viewer(folder.path());
    double placeMs = 0;
    double slotSizeMs = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        viewer.place(0);
        drain();
        const double ms = milliseconds(clock);
        state.SetIterationTime(ms / 1000);
        placeMs += ms;
        // The yardstick: the same file drawn at the size of the slot it went into.
        const double tx = viewer.desktop.screen.twipsPerPixelX();
        const platform::RectTwips r = viewer.browser().frame(0).rect();
        const QSize slot(static_cast<int>(r.width / tx), static_cast<int>(r.height / tx));
        clock.restart();
        benchmark::DoNotOptimize(
            qtdesk::readWmf(bytes, tx, tx, [slot](double, double) { return slot; }));
        slotSizeMs += milliseconds(clock);
    }
    reportRatio(state, placeMs, slotSizeMs, "drawn_at_slot_size_ms");
}
BENCHMARK(BM_WidePenMetafileIntoSlot)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::runOnXServer(argc, argv, kScreenWidth, kScreenHeight);
}
