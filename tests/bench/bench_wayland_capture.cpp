// The real grabbit under sway, headless, at full HD, with the Wayland transfers included:
// `grabbit --print` until the series file is on disk, beside grim copying and writing the same
// screen; a `wl-copy` of a full-HD PNG until its series file is on disk, beside `wl-paste` of the
// same PNG with a plain decode and write. Each figure comes with its ratio to the plain baseline.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QThread>
#include <memory>

#include "tests/e2e/support/program_folder.h"
#include "tests/e2e/support/x_session.h"
#include "tests/e2e/wayland/wayland_session.h"

namespace {

using namespace e2e;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// Built on the first call and shared by both benchmarks. Each of them makes its Grabbit before its
// loop, so starting the compositor falls in neither figure.
WaylandSession& session() {
    static WaylandSession session(WaylandSession::Compositor::Sway, {kWidth, kHeight});
    return session;
}

// grabbit saving every picture to the series without asking, without the start-up help.
struct Grabbit {
    // The settings are written before the program starts, so it finds them there. A session that
    // failed leaves running false without waiting for a window.
    Grabbit() {
        folder.writeGrabbitSettings("0,1,0,0,1,0,1,0");
        process = session().start(folder.file(QStringLiteral("grabbit")), folder.path());
        running = session().ok() && waitForWindow(kGrabbitTitle).has_value();
    }
    ~Grabbit() {
        process->kill();
        process->waitForFinished();
    }

    // The series file once it is there whole: it is renamed into place when written.
    bool waitForBitmap(int number) const {
        const QString name = folder.file(QStringLiteral("screen%1.BMP").arg(number));
        QElapsedTimer clock;
        clock.start();
        while (!QFileInfo::exists(name)) {
            if (clock.hasExpired(20000))
                return false;
            // The step bounds what polling adds to a figure: about 0.2 ms, plus the scheduler's
            // delay.
            QThread::usleep(200);
        }
        return true;
    }

    // Declared before process, so it is destroyed after it.
    ProgramFolder folder;
    std::unique_ptr<QProcess> process;
    bool running = false;
};

double milliseconds(const QElapsedTimer& clock) {
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

// The counter named by plain is a mean per pass, while the ratio is taken from the two sums, where
// the number of passes cancels out. With 9 passes, 450 ms measured and 900 ms plain give a counter
// of 100 and a ratio of 0.5.
void reportRatio(benchmark::State& state, double measuredMs, double plainMs, const char* plain) {
    const double runs = static_cast<double>(state.iterations());
    state.counters[plain] = plainMs / runs;
    state.counters["ratio"] = measuredMs / plainMs;
}

void BM_PrintToBmpFile(benchmark::State& state) {
    Grabbit grabbit;
    if (!grabbit.running) {
        state.SkipWithError("grabbit did not come up under sway");
        return;
    }
    const QString grabbitProgram = grabbit.folder.file(QStringLiteral("grabbit"));
    const QString grimFile = grabbit.folder.file(QStringLiteral("grim.png"));
    double printMs = 0;
    double grimMs = 0;
    int number = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        // This starts a second grabbit beside the running one. Its start counts in the figure, as
        // grim's does in the yardstick.
        const bool asked =
            session()
                .run(grabbitProgram, {QStringLiteral("--print")}, {}, 20s, grabbit.folder.path())
                .exitCode == 0;
        // The first pass waits for screen1.BMP, the second for screen2.BMP. Each pass must add
        // exactly one file: an extra one would end the next wait at once.
        if (!asked || !grabbit.waitForBitmap(++number)) {
            state.SkipWithError("the Print gave no series file");
            return;
        }
        const double ms = milliseconds(clock);
        // Manual time is in seconds, so 45 ms goes in as 0.045. The grim run below stays out of
        // it.
        state.SetIterationTime(ms / 1000);
        printMs += ms;

        clock.restart();
        session().run(QStringLiteral("grim"), {grimFile});
        grimMs += milliseconds(clock);
        if (!QFileInfo::exists(grimFile)) {
            state.SkipWithError("grim wrote nothing");
            return;
        }
        // Removed after the clock was read, so that the check in the next pass proves a new file.
        QFile::remove(grimFile);
    }
    reportRatio(state, printMs, grimMs, "grim_ms");
}
BENCHMARK(BM_PrintToBmpFile)->Iterations(9)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_CopiedPngToBmpFile(benchmark::State& state) {
    Grabbit grabbit;
    if (!grabbit.running) {
        state.SkipWithError("grabbit did not come up under sway");
        return;
    }
    QImage picture(kWidth, kHeight, QImage::Format_RGB32);
    // The colours vary from pixel to pixel, as a single colour would shrink to a tiny PNG. At x =
    // 300, y = 5 the pixel is (44, 5, 41).
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x)
            picture.setPixel(x, y, qRgb(x & 0xff, y & 0xff, (x ^ y) & 0xff));
    }
    // Encoded once before the loop, so neither figure includes making the PNG.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    const QString plainFile = grabbit.folder.file(QStringLiteral("plain.bmp"));
    double copyMs = 0;
    double plainMs = 0;
    int number = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        // Nothing here tells grabbit of the copy: it has to notice the new clipboard by itself,
        // and that delay is part of the figure.
        session().run(QStringLiteral("wl-copy"),
                      {QStringLiteral("--type"), QStringLiteral("image/png")}, png);
        if (!grabbit.waitForBitmap(++number)) {
            state.SkipWithError("the copy gave no series file");
            return;
        }
        const double ms = milliseconds(clock);
        state.SetIterationTime(ms / 1000);
        copyMs += ms;

        clock.restart();
        const QByteArray pasted = session()
                                      .run(QStringLiteral("wl-paste"),
                                           {QStringLiteral("--type"), QStringLiteral("image/png")})
                                      .out;
        // An empty paste or a failed decode gives a null image, which save refuses, so this one
        // check covers paste, decode and write.
        if (!QImage::fromData(pasted, "PNG").save(plainFile, "BMP")) {
            state.SkipWithError("the plain paste gave no picture");
            return;
        }
        plainMs += milliseconds(clock);
    }
    reportRatio(state, copyMs, plainMs, "paste_decode_write_ms");
}
BENCHMARK(BM_CopiedPngToBmpFile)->Iterations(9)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
