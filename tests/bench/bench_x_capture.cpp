// The real grabbit on an X server of its own, with the X transfers included: a Print press until
// the screen is on the clipboard, beside a plain grab of the same area by Qt in this process; a
// Print press until another program can paste the picture as PNG, beside maim grabbing and
// writing the screen; each further paste of it, beside a paste of bytes xclip holds; a full-HD
// picture from the clipboard change until its series file is on disk, beside one plain write of
// the same number of bytes; continuous capture at its shortest interval saving that picture again
// at every tick, with grabbit's memory before and after a thousand ticks. Each figure comes with
// its ratio to the plain baseline.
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
#include "tests/e2e/support/form_pixels.h"
#include "tests/e2e/support/program_folder.h"
#include "tests/e2e/support/x_session.h"
#include "tests/e2e/support/x_test_client.h"

namespace {

using namespace e2e;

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

void reportRatio(benchmark::State& state, double measuredMs, double plainMs, const char* plain) {
    const double runs = static_cast<double>(state.iterations());
    state.counters[plain] = plainMs / runs;
    state.counters["ratio"] = measuredMs / plainMs;
}

// grabbit up on a screen that shows a pattern; false, with the benchmark skipped, when it did
// not come up.
bool upOnPattern(benchmark::State& state, Grabbit& grabbit) {
    if (!grabbit.running) {
        state.SkipWithError("grabbit did not come up");
        return false;
    }
    grabbit.client.paintRoot([](int x, int y) { return static_cast<std::uint32_t>(x << 8 ^ y); });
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
    if (!upOnPattern(state, grabbit))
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

void BM_PrintToPasteablePng(benchmark::State& state) {
    Grabbit grabbit;
    if (!upOnPattern(state, grabbit))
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
        const double ms = timedMs([] {
            e2e::run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Print")});
            return waitUntil([] { return isScreenPng(pastePng()); }, 60s);
        });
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
BENCHMARK(BM_PrintToPasteablePng)->Iterations(11)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_FurtherPastes(benchmark::State& state) {
    Grabbit grabbit;
    if (!upOnPattern(state, grabbit))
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
        if (plain < 0) {
            state.SkipWithError("the plain write failed");
            return;
        }
        writeMs += plain;
    }
    reportRatio(state, captureMs, writeMs, "plain_write_ms");
}
BENCHMARK(BM_ClipboardPictureToBmpFile)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The resident memory of a process, in KiB; -1 when it cannot be read.
double residentKib(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').front().toDouble();
    }
    return -1;
}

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
                rssBefore = residentKib(grabbit.process->processId());
                clock.start();
            }
        }
        const double spanMs = milliseconds(clock);
        const double rssAfter = residentKib(grabbit.process->processId());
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

}  // namespace

BENCHMARK_MAIN();
