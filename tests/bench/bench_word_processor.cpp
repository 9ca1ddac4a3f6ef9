// The word-processor hand-off of the real grabbit on an X server of its own (under openbox),
// X transfers of every picture included: from choosing "Insert Bitmaps into Document" until the
// series of ten pictures is in the word processor's document. The yardstick is the sum of the
// fixed pauses the hand-off was first made of (0.4 s a picture); the ratio shows what starting
// the word processor, reading the pictures and handing them over cost against it. Measured
// into the test's own word processor (pasted picture by picture) and into LibreOffice Writer,
// started cold and already running with another document open.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QThread>
#include <algorithm>
#include <memory>

#include "capture/main_window.h"
#include "tests/e2e/output/writer_profile.h"
#include "tests/e2e/support/form_pixels.h"
#include "tests/e2e/support/program_folder.h"
#include "tests/e2e/support/x_session.h"

namespace {

using namespace e2e;

constexpr int kPictures = 10;
// 0.5 s after the start, 0.3 s after each picture and 0.1 s after each name, 0.1 s after the
// marker.
constexpr double kPausesMs = 500 + kPictures * (300 + 100) + 100;

XSession& session() {
    static XSession session = [] {
        qputenv("GRABBIT_E2E_WM", "openbox");
        return XSession();
    }();
    return session;
}

QImage pattern(int seed) {
    QImage image(800, 600, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = qRgb((x * 7 + seed * 40) & 0xff, (y * 3 + seed) & 0xff, (x + y) & 0xff);
    }
    return image;
}

// grabbit in a program folder of its own, with a series of ten pictures.
class Grabbit {
  public:
    Grabbit() {
        session();
        const QByteArray p = folder.path().toUtf8();
        folder.write(QStringLiteral("GRABBIT.sys"), "0\r\n");
        folder.write(QStringLiteral("GRABBIT.INI"),
                     p + "/screen\r\n" + p + "/screen.TXT\r\n0,1,0,0,1,1,1,1\r\n");
        for (int number = 1; number <= kPictures; ++number)
            pattern(number).save(folder.file(QStringLiteral("screen%1.BMP").arg(number)));
        process = folder.start(QStringLiteral("grabbit"));
        main = waitForWindow(kGrabbitTitle);
    }
    ~Grabbit() {
        process->kill();
        process->waitForFinished();
    }
    Grabbit(const Grabbit&) = delete;
    Grabbit& operator=(const Grabbit&) = delete;

    void useWordProcessor(const QString& commandLine) const {
        folder.write(QStringLiteral("wordpath.txt"), "\"" + commandLine.toUtf8() + "\"\r\n");
    }
    bool insertDocument() const {
        return main && chooseFromFirstMenu(*main, model.form(), "InsertDoc");
    }

    ProgramFolder folder;
    std::unique_ptr<QProcess> process;
    std::optional<QString> main;
    const FormModel<capture::MainWindow> model;
};

void report(benchmark::State& state, double measuredMs) {
    state.counters["pauses_ms"] = kPausesMs;
    state.counters["ratio"] = measuredMs / static_cast<double>(state.iterations()) / kPausesMs;
}

void BM_TenPicturesIntoTheStandIn(benchmark::State& state) {
    Grabbit grabbit;
    if (!grabbit.main) {
        state.SkipWithError("grabbit did not come up");
        return;
    }
    double measuredMs = 0;
    int round = 0;
    for (auto _ : state) {
        const QString log = QStringLiteral("writer%1.log").arg(++round);
        grabbit.useWordProcessor(QStringLiteral(TEST_WRITER_PROGRAM " ") +
                                 grabbit.folder.file(log));
        QElapsedTimer clock;
        clock.start();
        if (!grabbit.insertDocument()) {
            state.SkipWithError("the Utilities menu did not open");
            return;
        }
        // Polled tightly: coarser steps would swamp the figure.
        const auto marked = [&] { return grabbit.folder.read(log).contains("End of this"); };
        while (!marked() && clock.elapsed() < 120000)
            QThread::usleep(500);
        const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        if (!marked()) {
            state.SkipWithError("the end marker never came");
            return;
        }
        state.SetIterationTime(ms / 1000);
        measuredMs += ms;
        // The hand-off ends with its last pause, and leaves the clipboard empty.
        waitUntil([] { return clipboard(QStringLiteral("TARGETS")).isEmpty(); });
    }
    report(state, measuredMs);
}
BENCHMARK(BM_TenPicturesIntoTheStandIn)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

bool clipboardHoldsData() {
    const QList<QByteArray> names = clipboard(QStringLiteral("TARGETS")).split('\n');
    return std::any_of(names.begin(), names.end(), [](const QByteArray& name) {
        return !name.isEmpty() && name != "TARGETS" && name != "TIMESTAMP" && name != "MULTIPLE";
    });
}

// The milliseconds until the hand-off into Writer is over: a new Writer window is up and the
// clipboard, where the hand-off used it, was emptied and stays empty (a hand-off that pastes
// empties it for moments only between its steps). Nothing when that never came.
std::optional<double> handOffIntoWriter(const Grabbit& grabbit) {
    constexpr qint64 kQuietMs = 3000;
    constexpr qint64 kBoundMs = 300000;
    const QStringList before = visibleWindows(kWriterWindows);
    QElapsedTimer clock;
    clock.start();
    if (!grabbit.insertDocument())
        return std::nullopt;
    std::optional<qint64> windowMs;
    qint64 emptySinceMs = 0;
    bool held = false;
    while (clock.elapsed() < kBoundMs) {
        if (!windowMs) {
            QStringList now = visibleWindows(kWriterWindows);
            for (const QString& id : before)
                now.removeAll(id);
            if (!now.isEmpty())
                windowMs = clock.elapsed();
        }
        const qint64 at = clock.elapsed();
        if (clipboardHoldsData()) {
            held = true;
            emptySinceMs = -1;
        } else if (emptySinceMs < 0) {
            emptySinceMs = at;
        }
        if (windowMs && emptySinceMs >= 0 &&
            clock.elapsed() - std::max(*windowMs, emptySinceMs) >= kQuietMs)
            return static_cast<double>(held ? std::max(*windowMs, emptySinceMs) : *windowMs);
        QThread::msleep(10);
    }
    return std::nullopt;
}

void BM_TenPicturesIntoWriterStartedCold(benchmark::State& state) {
    if (!WriterProfile::installed()) {
        state.SkipWithError("LibreOffice Writer is not installed");
        return;
    }
    Grabbit grabbit;
    WriterProfile profile(grabbit.folder.file(QStringLiteral("writer-profile")));
    if (!grabbit.main) {
        state.SkipWithError("grabbit did not come up");
        return;
    }
    double measuredMs = 0;
    for (auto _ : state) {
        grabbit.useWordProcessor(WriterProfile::commandLine(profile.freshCopy()));
        const auto ms = handOffIntoWriter(grabbit);
        if (!ms) {
            state.SkipWithError("the hand-off into Writer never ended");
            return;
        }
        state.SetIterationTime(*ms / 1000);
        measuredMs += *ms;
        for (const QString& window : visibleWindows(kWriterWindows))
            WriterProfile::kill(window);
    }
    report(state, measuredMs);
}
BENCHMARK(BM_TenPicturesIntoWriterStartedCold)
    ->Iterations(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_TenPicturesIntoWriterAlreadyRunning(benchmark::State& state) {
    if (!WriterProfile::installed()) {
        state.SkipWithError("LibreOffice Writer is not installed");
        return;
    }
    Grabbit grabbit;
    WriterProfile profile(grabbit.folder.file(QStringLiteral("writer-profile")));
    if (!grabbit.main) {
        state.SkipWithError("grabbit did not come up");
        return;
    }
    const QString writer = WriterProfile::commandLine(profile.freshCopy());
    grabbit.useWordProcessor(writer);
    // Another document is open before the hand-off starts.
    QStringList arguments = QProcess::splitCommand(writer);
    const QString program = arguments.takeFirst();
    QProcess::startDetached(program, arguments);
    const auto other = waitForWindow(kWriterWindows, 120s);
    if (!other) {
        state.SkipWithError("Writer did not come up");
        return;
    }
    double measuredMs = 0;
    for (auto _ : state) {
        const auto ms = handOffIntoWriter(grabbit);
        if (!ms) {
            state.SkipWithError("the hand-off into the running Writer never ended");
            break;
        }
        state.SetIterationTime(*ms / 1000);
        measuredMs += *ms;
    }
    WriterProfile::kill(*other);
    report(state, measuredMs);
}
BENCHMARK(BM_TenPicturesIntoWriterAlreadyRunning)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
