// The real grabbit on an X server of its own, with the X transfers included: a Print press until
// the screen is on the clipboard, beside a plain grab of the same area by Qt in this process; a
// Print press until another program can paste the picture as PNG, beside maim grabbing and
// writing the screen; grabbit's CPU for a Print, pasted or not, beside one plain grab and one
// plain write of the same pixels; each further paste of it, beside a paste of bytes xclip holds;
// a full-HD PNG from the clipboard change until its series file is on disk, beside a bare paste
// of it from xclip; continuous capture at its shortest interval saving that picture again at
// every tick, with grabbit's memory before and after a thousand ticks; grabbit's memory after a
// thousand pasted Prints against after the first. Each figure comes with its ratio to the plain
// baseline.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QThread>
#include <QtEndian>
#include <functional>
#include <memory>
#include <string>

#include "capture/main_window.h"
#include "tests/bench/process_usage.h"
#include "tests/bench/screen_kinds.h"
#include "tests/e2e/support/form_pixels.h"
#include "tests/e2e/support/program_folder.h"
#include "tests/e2e/support/x_session.h"
#include "tests/e2e/support/x_test_client.h"

namespace {

using namespace e2e;
using bench::Screen;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr qint64 kBmpBytes = 54 + qint64{kWidth} * 3 * kHeight;

// One X server for the whole program: this process's Qt stays connected to the first it sees.
XSession& session() {
    static XSession session(kWidth, kHeight, 24);
    return session;
}

// grabbit on the full-HD screen, saving every picture to the series, without the start-up help.
struct Grabbit {
    Grabbit() {
        const QByteArray p = folder.path().toUtf8();
        folder.write(QStringLiteral("GRABBIT.sys"), "0\r\n");
        folder.write(QStringLiteral("GRABBIT.INI"),
                     p + "/screen\r\n" + p + "/screen.TXT\r\n0,1,0,0,1,0,1,1\r\n");
        process = folder.start(QStringLiteral("grabbit"));
        running = waitForWindow(QStringLiteral("^GRABBIT W95 and NT$")).has_value();
    }
    ~Grabbit() {
        process->kill();
        process->waitForFinished();
    }

    // Up before the connection below.
    XSession& server = session();
    XTestClient client;
    ProgramFolder folder;
    std::unique_ptr<QProcess> process;
    bool running = false;
};

double milliseconds(const QElapsedTimer& clock) {
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

// One write of that many bytes to a new file, in milliseconds.
double plainWriteMs(const std::string& path, const std::string& block) {
    QElapsedTimer clock;
    clock.start();
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const bool written =
        ::write(fd, block.data(), block.size()) == static_cast<ssize_t>(block.size());
    ::close(fd);
    return written ? milliseconds(clock) : -1;
}

void reportRatio(benchmark::State& state, double measuredMs, double plainMs, const char* plain) {
    const double runs = static_cast<double>(state.iterations());
    state.counters[plain] = plainMs / runs;
    state.counters["ratio"] = measuredMs / plainMs;
}

// grabbit up on a screen that shows a pattern; false, with the benchmark skipped, when it did
// not come up.
bool upOn(benchmark::State& state, Grabbit& grabbit, Screen screen = Screen::Pattern) {
    if (!grabbit.running) {
        state.SkipWithError("grabbit did not come up");
        return false;
    }
    grabbit.client.paintRoot([screen](int x, int y) { return bench::screenColour(screen, x, y); });
    return true;
}

// Another owner first, so that each press makes a change of its own; once grabbit has captured
// that text it has finished with the picture before (saving it), and is idle.
bool copyBetweenPresses(Grabbit& grabbit, int run) {
    const QByteArray text = "between presses " + QByteArray::number(run);
    setClipboardText(text);
    return waitUntil(
        [&] { return grabbit.folder.read(QStringLiteral("screen.TXT")).contains(text + "\r\n"); });
}

void BM_PrintToClipboard(benchmark::State& state) {
    Grabbit grabbit;
    if (!upOn(state, grabbit))
        return;
    // The first plain grab also connects this process to the server: it comes before the timing.
    screenshot();
    double pressMs = 0;
    double grabMs = 0;
    int run = 0;
    for (auto _ : state) {
        if (!copyBetweenPresses(grabbit, run++)) {
            state.SkipWithError("grabbit took no text");
            return;
        }
        double seconds = grabbit.client.timePrintToClipboard(false, 10);
        // A loaded machine may lose one press; a press that changes nothing twice is an error.
        if (seconds <= 0)
            seconds = grabbit.client.timePrintToClipboard(false, 10);
        if (seconds <= 0) {
            state.SkipWithError("Print changed nothing");
            return;
        }
        state.SetIterationTime(seconds);
        pressMs += seconds * 1000;

        QElapsedTimer clock;
        clock.start();
        const QImage plain = screenshot();
        grabMs += milliseconds(clock);
        if (plain.size() != QSize(kWidth, kHeight)) {
            state.SkipWithError("the plain grab has another size");
            return;
        }
    }
    reportRatio(state, pressMs, grabMs, "plain_grab_ms");
}
BENCHMARK(BM_PrintToClipboard)->Iterations(9)->UseManualTime()->Unit(benchmark::kMillisecond);

// A whole full-screen PNG as another program pastes it, told by its header and its end.
bool isScreenPng(const QByteArray& bytes) {
    static const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
    static const QByteArray end("IEND\xae\x42\x60\x82", 8);
    return bytes.startsWith(signature) && bytes.endsWith(end) && bytes.size() > 24 &&
           qFromBigEndian<quint32>(bytes.constData() + 16) == kWidth &&
           qFromBigEndian<quint32>(bytes.constData() + 20) == kHeight;
}

QByteArray pastePng() {
    return clipboard(QStringLiteral("image/png"));
}

double timedMs(const std::function<bool()>& step) {
    QElapsedTimer clock;
    clock.start();
    return step() ? milliseconds(clock) : -1;
}

void BM_PrintToPasteablePng(benchmark::State& state, Screen screen) {
    Grabbit grabbit;
    if (!upOn(state, grabbit, screen))
        return;
    const QString maimFile = grabbit.folder.file(QStringLiteral("maim.bmp"));
    double pasteMs = 0;
    double maimMs = 0;
    int run = 0;
    for (auto _ : state) {
        if (!copyBetweenPresses(grabbit, run++)) {
            state.SkipWithError("grabbit took no text");
            return;
        }
        // The press until grabbit owns the clipboard, then the paste at once: a polling step
        // would swamp the figure. A loaded machine may lose one press.
        double ms = timedMs([&] {
            return grabbit.client.timePrintToClipboard(false, 10) > 0 && isScreenPng(pastePng());
        });
        if (ms < 0) {
            ms = timedMs([&] {
                return grabbit.client.timePrintToClipboard(false, 10) > 0 &&
                       waitUntil([] { return isScreenPng(pastePng()); }, 60s);
            });
        }
        if (ms < 0) {
            state.SkipWithError("Print gave nothing to paste");
            return;
        }
        state.SetIterationTime(ms / 1000);
        pasteMs += ms;
        const double plain = timedMs([&] {
            return e2e::run(QStringLiteral("maim"),
                            {QStringLiteral("-f"), QStringLiteral("bmp"), maimFile})
                       .exitCode == 0;
        });
        if (plain < 0) {
            state.SkipWithError("maim failed");
            return;
        }
        maimMs += plain;
    }
    reportRatio(state, pasteMs, maimMs, "maim_bmp_ms");
}
BENCHMARK_CAPTURE(BM_PrintToPasteablePng, pattern, Screen::Pattern)
    ->Iterations(11)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PrintToPasteablePng, photograph, Screen::Photograph)
    ->Iterations(11)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PrintToPasteablePng, noise, Screen::Noise)
    ->Iterations(11)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The series file of the Print with that number (from 1), written whole.
QString printedFile(Grabbit& grabbit, int number) {
    constexpr int kLastNumber = 999;
    return grabbit.folder.file(QStringLiteral("screen%1.BMP").arg((number - 1) % kLastNumber + 1));
}

// Presses Print and waits until its series file is whole, then, when asked, until another
// program has pasted the PNG; the series file is taken away. False when either did not come.
bool printed(Grabbit& grabbit, int number, bool pasted) {
    const QString file = printedFile(grabbit, number);
    e2e::run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Print")});
    if (!waitUntil([&] { return QFileInfo(file).size() == kBmpBytes; }, 60s))
        return false;
    const bool ok = !pasted || waitUntil([] { return isScreenPng(pastePng()); }, 60s);
    return QFile::remove(file) && ok;
}

// Waits until the process has used no CPU for a while, and returns the CPU it has used.
double cpuOnceIdle(qint64 pid) {
    constexpr int kQuietLooks = 4;
    double last = bench::cpuMilliseconds(pid);
    int quiet = 0;
    waitUntil(
        [&] {
            const double now = bench::cpuMilliseconds(pid);
            quiet = now == last ? quiet + 1 : 0;
            last = now;
            return quiet >= kQuietLooks;
        },
        60s);
    return last;
}

void BM_CpuPerPrint(benchmark::State& state, Screen screen, bool pasted) {
    Grabbit grabbit;
    if (!upOn(state, grabbit, screen))
        return;
    const qint64 pid = grabbit.process->processId();
    const std::string plainFile = grabbit.folder.file(QStringLiteral("plain.bin")).toStdString();
    const std::string block(static_cast<std::size_t>(kBmpBytes), 'p');
    screenshot();
    double printCpuMs = 0;
    double plainCpuMs = 0;
    double plainMs = 0;
    int number = 0;
    for (auto _ : state) {
        const double before = cpuOnceIdle(pid);
        if (!printed(grabbit, ++number, pasted)) {
            state.SkipWithError("Print gave no file or nothing to paste");
            return;
        }
        const double spent = cpuOnceIdle(pid) - before;
        state.SetIterationTime(spent / 1000);
        printCpuMs += spent;

        const double plainCpuStart = bench::ownCpuMilliseconds();
        QElapsedTimer clock;
        clock.start();
        const QImage plain = screenshot();
        if (plain.size() != QSize(kWidth, kHeight) || plainWriteMs(plainFile, block) < 0) {
            state.SkipWithError("the plain grab or write failed");
            return;
        }
        plainMs += milliseconds(clock);
        plainCpuMs += bench::ownCpuMilliseconds() - plainCpuStart;
    }
    // The yardstick is the time the plain grab and write take, the X server's part included;
    // their CPU in this process alone, which leaves that part out, is given beside it.
    state.counters["plain_grab_write_cpu_ms"] =
        plainCpuMs / static_cast<double>(state.iterations());
    state.counters["cpu_ratio"] = printCpuMs / plainCpuMs;
    reportRatio(state, printCpuMs, plainMs, "plain_grab_write_ms");
}
BENCHMARK_CAPTURE(BM_CpuPerPrint, photograph_unpasted, Screen::Photograph, false)
    ->Iterations(9)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CpuPerPrint, photograph_pasted, Screen::Photograph, true)
    ->Iterations(9)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CpuPerPrint, noise_unpasted, Screen::Noise, false)
    ->Iterations(9)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CpuPerPrint, noise_pasted, Screen::Noise, true)
    ->Iterations(9)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_FurtherPastes(benchmark::State& state) {
    Grabbit grabbit;
    if (!upOn(state, grabbit))
        return;
    e2e::run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Print")});
    QByteArray png;
    if (!waitUntil([&] { return isScreenPng(png = pastePng()); }, 60s)) {
        state.SkipWithError("Print gave nothing to paste");
        return;
    }
    double pasteMs = 0;
    for (auto _ : state) {
        const double ms = timedMs([] { return isScreenPng(pastePng()); });
        if (ms < 0) {
            state.SkipWithError("a further paste failed");
            return;
        }
        state.SetIterationTime(ms / 1000);
        pasteMs += ms;
    }
    // The same bytes held by xclip; grabbit takes that change as its second picture first, so
    // that it is idle while xclip serves.
    setClipboard(png, QStringLiteral("image/png"));
    const QString second = grabbit.folder.file(QStringLiteral("screen2.BMP"));
    if (!waitUntil([&] { return QFileInfo(second).size() == kBmpBytes; }, 60s)) {
        state.SkipWithError("grabbit did not take the xclip picture");
        return;
    }
    double xclipMs = 0;
    for (benchmark::IterationCount i = 0; i < state.iterations(); ++i)
        xclipMs += timedMs([] { return isScreenPng(pastePng()); });
    reportRatio(state, pasteMs, xclipMs, "xclip_paste_ms");
}
BENCHMARK(BM_FurtherPastes)->Iterations(11)->UseManualTime()->Unit(benchmark::kMillisecond);

QByteArray pngOfPattern(int seed) {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (int y = 0; y < kHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < kWidth; ++x)
            line[x] = qRgb((x * 7 + seed * 40) & 0xff, (y * 3 + seed) & 0xff, (x + y) & 0xff);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

void BM_ClipboardPictureToBmpFile(benchmark::State& state) {
    Grabbit grabbit;
    if (!grabbit.running) {
        state.SkipWithError("grabbit did not come up");
        return;
    }
    const QByteArray pictures[] = {pngOfPattern(1), pngOfPattern(2)};
    const std::string plainFile = grabbit.folder.file(QStringLiteral("plain.bin")).toStdString();
    const std::string block(static_cast<std::size_t>(kBmpBytes), 'p');
    double captureMs = 0;
    double writeMs = 0;
    double xclipMs = 0;
    int number = 0;
    for (auto _ : state) {
        ++number;
        const QString name = grabbit.folder.file(QStringLiteral("screen%1.BMP").arg(number));
        const std::string path = name.toStdString();
        QElapsedTimer clock;
        clock.start();
        setClipboard(pictures[number % 2], QStringLiteral("image/png"));
        // Polled tightly: coarser steps would swamp the figure.
        while (::access(path.c_str(), F_OK) != 0 && clock.elapsed() < 60000)
            QThread::usleep(200);
        const double ms = milliseconds(clock);
        if (QFileInfo(name).size() != kBmpBytes) {
            state.SkipWithError("the series file did not come, or has another size");
            return;
        }
        state.SetIterationTime(ms / 1000);
        captureMs += ms;
        const double plain = plainWriteMs(plainFile, block);
        // The bare paste of the same PNG, which xclip still holds.
        const double paste = timedMs([] { return !pastePng().isEmpty(); });
        if (plain < 0 || paste < 0) {
            state.SkipWithError("the plain write or the paste failed");
            return;
        }
        writeMs += plain;
        xclipMs += paste;
    }
    state.counters["plain_write_ms"] = writeMs / static_cast<double>(state.iterations());
    state.counters["plain_write_ratio"] = captureMs / writeMs;
    reportRatio(state, captureMs, xclipMs, "xclip_paste_ms");
}
BENCHMARK(BM_ClipboardPictureToBmpFile)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_ContinuousFullScreenTicks(benchmark::State& state) {
    constexpr int kTicks = 1000;
    constexpr int kWarmUpTicks = 20;
    Grabbit grabbit;
    if (!grabbit.running) {
        state.SkipWithError("grabbit did not come up");
        return;
    }
    setClipboard(pngOfPattern(1), QStringLiteral("image/png"));
    const QString series = grabbit.folder.file(QStringLiteral("screen%1.BMP"));
    // The clipboard change itself saves the first picture.
    if (!waitUntil([&] { return QFileInfo::exists(series.arg(1)); })) {
        state.SkipWithError("the clipboard picture was not saved");
        return;
    }
    QFile::remove(series.arg(1));
    const QString main = waitForWindow(QStringLiteral("^GRABBIT W95 and NT$")).value_or(QString());
    const FormModel<capture::MainWindow> form;
    clickInWindow(main, innerOrigin(main, form.form()) + form.centre("Command7"));
    const auto box = waitForNewWindow(QStringLiteral("^GRABBIT W95 and NT$"), {main});
    if (!box) {
        state.SkipWithError("no input box");
        return;
    }
    pressKeys(*box, {QStringLiteral("ctrl+a"), QStringLiteral("0"), QStringLiteral("period"),
                     QStringLiteral("1"), QStringLiteral("Return")});
    const std::string plainFile = grabbit.folder.file(QStringLiteral("plain.bin")).toStdString();
    const std::string block(static_cast<std::size_t>(kBmpBytes), 'p');
    for (auto _ : state) {
        // Each file is taken away as it comes, so a thousand full-HD pictures need no disk.
        double rssBefore = -1;
        QElapsedTimer clock;
        for (int tick = 1; tick <= kTicks; ++tick) {
            const std::string path = series.arg(tick % 999 + 1).toStdString();
            QElapsedTimer waited;
            waited.start();
            while (::access(path.c_str(), F_OK) != 0 && waited.elapsed() < 60000)
                QThread::usleep(200);
            if (::unlink(path.c_str()) != 0) {
                state.SkipWithError("a tick saved nothing");
                return;
            }
            if (tick == kWarmUpTicks) {
                rssBefore = bench::residentKib(grabbit.process->processId());
                clock.start();
            }
        }
        const double spanMs = milliseconds(clock);
        const double rssAfter = bench::residentKib(grabbit.process->processId());
        const double tickMs = spanMs / (kTicks - kWarmUpTicks);
        state.SetIterationTime(tickMs / 1000);
        const double plain = plainWriteMs(plainFile, block);
        state.counters["files_per_second"] = 1000 / tickMs;
        state.counters["tick_ms"] = tickMs;
        state.counters["plain_write_ms"] = plain;
        state.counters["ratio"] = tickMs / plain;
        state.counters["rss_before_kib"] = rssBefore;
        state.counters["rss_after_kib"] = rssAfter;
        state.counters["rss_growth_kib"] = rssAfter - rssBefore;
    }
}
BENCHMARK(BM_ContinuousFullScreenTicks)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// grabbit's memory after a thousand Prints, each pasted once, against after the first: what the
// encoding leaves behind grows it.
void BM_RssAfterPrints(benchmark::State& state) {
    constexpr int kPrints = 1000;
    Grabbit grabbit;
    if (!upOn(state, grabbit, Screen::Noise))
        return;
    const qint64 pid = grabbit.process->processId();
    for (auto _ : state) {
        double rssAfterFirst = -1;
        QElapsedTimer clock;
        clock.start();
        for (int number = 1; number <= kPrints; ++number) {
            if (!printed(grabbit, number, true)) {
                state.SkipWithError("Print gave no file or nothing to paste");
                return;
            }
            if (number == 1) {
                cpuOnceIdle(pid);
                rssAfterFirst = bench::residentKib(pid);
            }
            // Where the memory stands on the way: growth that stops early, or growth that goes on.
            if (number == 100 || number == 300) {
                cpuOnceIdle(pid);
                state.counters["rss_after_" + std::to_string(number) + "_kib"] =
                    bench::residentKib(pid);
            }
        }
        cpuOnceIdle(pid);
        const double rssAfterLast = bench::residentKib(pid);
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9 / kPrints);
        state.counters["rss_after_first_kib"] = rssAfterFirst;
        state.counters["rss_after_last_kib"] = rssAfterLast;
        state.counters["rss_growth_kib"] = rssAfterLast - rssAfterFirst;
        state.counters["ratio"] = rssAfterLast / rssAfterFirst;
    }
}
BENCHMARK(BM_RssAfterPrints)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
