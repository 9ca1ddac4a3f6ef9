// The word-processor hand-off of the real grabbit on an X server of its own, into the test's
// own word processor, X transfers of every picture included: from choosing "Insert Bitmaps into
// Document" until the end marker has been pasted, for a series of ten pictures. The yardstick is
// the sum of the fixed pauses the hand-off is made of; the ratio shows what starting the word
// processor, reading the pictures, serving the clipboard and waiting, at each change between a
// picture and a text, until a paster's kept list of kinds is out of date add to it.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QThread>
#include <memory>

#include "capture/main_window.h"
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
    static XSession session;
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

void BM_InsertTenPicturesIntoDocument(benchmark::State& state) {
    // The server first: the folder's programs and this process's Qt connect to it.
    session();
    ProgramFolder folder;
    const QByteArray p = folder.path().toUtf8();
    folder.write(QStringLiteral("GRABBIT.sys"), "0\r\n");
    folder.write(QStringLiteral("GRABBIT.INI"),
                 p + "/screen\r\n" + p + "/screen.TXT\r\n0,1,0,0,1,1,1,1\r\n");
    for (int number = 1; number <= kPictures; ++number)
        pattern(number).save(folder.file(QStringLiteral("screen%1.BMP").arg(number)));
    const std::unique_ptr<QProcess> grabbit = folder.start(QStringLiteral("grabbit"));
    const auto main = waitForWindow(QStringLiteral("^GRABBIT W95 and NT$"));
    if (!main) {
        state.SkipWithError("grabbit did not come up");
        return;
    }
    const FormModel<capture::MainWindow> model;
    double measuredMs = 0;
    int round = 0;
    for (auto _ : state) {
        const QString log = folder.file(QStringLiteral("writer%1.log").arg(++round));
        folder.write(QStringLiteral("wordpath.txt"),
                     "\"" TEST_WRITER_PROGRAM " " + log.toUtf8() + "\"\r\n");
        QElapsedTimer clock;
        clock.start();
        if (!chooseFromFirstMenu(*main, model.form(), "InsertDoc")) {
            state.SkipWithError("the Utilities menu did not open");
            return;
        }
        // Polled tightly: coarser steps would swamp the figure.
        const auto marked = [&] {
            return folder.read(log.mid(folder.path().size() + 1)).contains("End of this");
        };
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
    grabbit->kill();
    grabbit->waitForFinished();
    state.counters["pauses_ms"] = kPausesMs;
    state.counters["ratio"] = measuredMs / static_cast<double>(state.iterations()) / kPausesMs;
}
BENCHMARK(BM_InsertTenPicturesIntoDocument)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
