// The viewer beside the programs its users would pick instead, on an X server of its own:
// twenty 3000 x 2000 BMPs into the slots beside `feh -t` and `nsxiv -t` on the same files, an
// 8000 x 6000 BMP full screen beside `feh -F`, the show's step beside feh's own slideshow, start
// to a painted window beside feh, nsxiv and a Qt hello-world, and the memory one 4000 x 3000
// picture full screen holds beside the pixels the screen shows. A peer's figure is the time from
// its start until its last work (its threads' time on the processor stops growing); the viewer's
// own rows are timed inside it, from the first action to the window painted.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>
#include <fstream>
#include <map>
#include <memory>

#include "platform/qt/qt_desktop.h"
#include "tests/bench/bench_on_x.h"
#include "tests/bench/ratio.h"
#include "tests/e2e/support/program_folder.h"
#include "viewer/viewer_program.h"

namespace {

using namespace std::chrono_literals;

constexpr int kSlots = 20;

// BMP files of one size, made once per size and count, each of its own colour.
const QTemporaryDir& pictures(int width, int height, int count) {
    static std::map<std::tuple<int, int, int>, std::unique_ptr<QTemporaryDir>> folders;
    auto& folder = folders[{width, height, count}];
    if (!folder) {
        folder = std::make_unique<QTemporaryDir>();
        QImage image(width, height, QImage::Format_RGB32);
        for (int i = 0; i < count; ++i) {
            image.fill(QColor::fromHsv(i * 17 % 360, 200, 200));
            image.save(folder->filePath(QStringLiteral("p%1.bmp").arg(i, 2, 10, QLatin1Char('0'))),
                       "BMP");
        }
    }
    return *folder;
}

QStringList files(const QTemporaryDir& folder) {
    QStringList paths;
    for (const QString& name : QDir(folder.path()).entryList({QStringLiteral("*.bmp")}))
        paths << folder.filePath(name);
    return paths;
}

// The time every thread of the process has had on a processor, in nanoseconds.
qint64 processorNs(qint64 pid) {
    qint64 total = 0;
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(tasks + QLatin1Char('/') + task + QStringLiteral("/schedstat"));
        if (stat.open(QIODevice::ReadOnly))
            total += stat.readAll().split(' ').value(0).toLongLong();
    }
    return total;
}

// Milliseconds from a program's start to its last work: it has settled once its processor time
// has not grown for a while. The program is ended then.
double untilSettled(const QString& program, const QStringList& arguments) {
    // A fresh cache each time: nsxiv keeps thumbnails it has made before.
    const QTemporaryDir cache;
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), cache.path());
    process.setProcessEnvironment(environment);
    process.setProgram(program);
    process.setArguments(arguments);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    process.start();
    if (!process.waitForStarted(10000))
        return 0;
    qint64 last = -1;
    qint64 lastChange = 0;
    while (clock.elapsed() < 30000) {
        const qint64 now = processorNs(process.processId());
        if (now != last) {
            last = now;
            lastChange = clock.nsecsElapsed();
        } else if (clock.nsecsElapsed() - lastChange > 300'000'000) {
            break;
        }
        if (process.waitForFinished(1)) {
            lastChange = clock.nsecsElapsed();
            break;
        }
    }
    process.kill();
    process.waitForFinished(5000);
    return static_cast<double>(lastChange) / 1e6;
}

// The median of measurements made.
double middle(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The median of a few runs of a measurement.
double median(const std::function<double()>& measure, int runs = 5) {
    std::vector<double> values;
    for (int i = 0; i < runs; ++i)
        values.push_back(measure());
    return middle(std::move(values));
}

QApplication& app() {
    return *static_cast<QApplication*>(QCoreApplication::instance());
}

void drain() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

double residentMiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) /
           (1024.0 * 1024.0);
}

// A viewer on the real desktop, its file list on a folder of pictures.
struct Viewer {
    explicit Viewer(const QString& folder) : desktop(app()), program(desktop) {
        program.start();
        program.browserLists().setFolder(folder.toStdString());
        drain();
    }
    viewer::BrowserWindow& browser() { return program.context().browser(); }
    void place(int file) {
        platform::Control& list = browser().fileList();
        list.userSelected(file);
        list.mouseDown({platform::button::kLeft});
        list.mouseUp({platform::button::kLeft});
    }
    // Until every slot up to `count` shows its picture, and the window has painted.
    bool waitForSlots(int count) {
        QElapsedTimer clock;
        clock.start();
        const auto filled = [&] {
            for (int i = 0; i < count; ++i) {
                if (!browser().frame(i).picture())
                    return false;
            }
            return true;
        };
        while (!filled() && clock.elapsed() < 30000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        drain();
        return filled();
    }
    void closeShow() {
        if (viewer::ShowWindow* show = program.context().showWindow().get())
            show->pictureFrame().click();
        desktop.clock.processEvents();
        drain();
    }
    // Painted and sent to the X server.
    void paintShow() {
        if (viewer::ShowWindow* show = program.context().showWindow().get())
            show->repaint();
        drain();
    }
    qtdesk::QtDesktop desktop;
    viewer::ViewerProgram program;
};

void ThumbnailsOfTwentyLargeBmps(benchmark::State& state) {
    const QTemporaryDir& folder = pictures(3000, 2000, kSlots);
    const QStringList paths = files(folder);
    double ms = 0;
    for (auto _ : state) {
        ms = median([&] {
            Viewer viewer(folder.path());
            QElapsedTimer clock;
            clock.start();
            for (int i = 0; i < kSlots; ++i)
                viewer.place(i);
            viewer.waitForSlots(kSlots);
            return static_cast<double>(clock.nsecsElapsed()) / 1e6;
        });
        state.SetIterationTime(ms / 1000);
    }
    const double feh = median([&] {
        return untilSettled(QStringLiteral("feh"), QStringList{QStringLiteral("-t")} + paths);
    });
    const double nsxiv = median([&] {
        return untilSettled(QStringLiteral("nsxiv"), QStringList{QStringLiteral("-t")} + paths);
    });
    state.counters["lumora_ms"] = ms;
    state.counters["feh_t_ms"] = feh;
    state.counters["nsxiv_t_ms"] = nsxiv;
    state.counters["ratio_feh"] = ms / feh;
    state.counters["ratio_nsxiv"] = ms / nsxiv;
}
BENCHMARK(ThumbnailsOfTwentyLargeBmps)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void HugeBmpFullScreen(benchmark::State& state) {
    const QTemporaryDir& folder = pictures(8000, 6000, 1);
    double ms = 0;
    for (auto _ : state) {
        Viewer viewer(folder.path());
        viewer.place(0);
        viewer.waitForSlots(1);
        ms = median([&] {
            QElapsedTimer clock;
            clock.start();
            viewer.browser().frame(0).mouseUp({platform::button::kLeft});
            viewer.paintShow();
            const double spent = static_cast<double>(clock.nsecsElapsed()) / 1e6;
            viewer.closeShow();
            return spent;
        });
        state.SetIterationTime(ms / 1000);
    }
    const double feh = median([&] {
        return untilSettled(QStringLiteral("feh"), {QStringLiteral("-F"), files(folder).front()});
    });
    state.counters["lumora_ms"] = ms;
    state.counters["feh_F_ms"] = feh;
    state.counters["ratio_feh"] = ms / feh;
}
BENCHMARK(HugeBmpFullScreen)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// A step of the show onto the next 3000 x 2000 picture, painted; feh's own slideshow through the
// same files once, per picture.
void ShowStep(benchmark::State& state) {
    constexpr int kPictures = 8;
    const QTemporaryDir& folder = pictures(3000, 2000, kPictures);
    double ms = 0;
    for (auto _ : state) {
        Viewer viewer(folder.path());
        viewer.program.slideshow().loopCommand();
        viewer.paintShow();
        viewer::ShowWindow& show = *viewer.program.context().showWindow();
        ms = median(
            [&] {
                // A picture shown for its interval first, as the show does.
                QElapsedTimer interval;
                interval.start();
                while (interval.elapsed() < 300)
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
                QElapsedTimer clock;
                clock.start();
                show.showTimer().tick();
                viewer.paintShow();
                return static_cast<double>(clock.nsecsElapsed()) / 1e6;
            },
            7);
        state.SetIterationTime(ms / 1000);
    }
    const double feh = median([&] {
        return untilSettled(QStringLiteral("feh"),
                            QStringList{QStringLiteral("--on-last-slide"), QStringLiteral("quit"),
                                        QStringLiteral("-D"), QStringLiteral("0.001")} +
                                files(folder)) /
               kPictures;
    });
    state.counters["lumora_ms"] = ms;
    state.counters["feh_step_ms"] = feh;
    state.counters["ratio_feh"] = ms / feh;
}
BENCHMARK(ShowStep)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void StartToPaintedWindow(benchmark::State& state) {
    const QTemporaryDir& one = pictures(1920, 1080, 1);
    const QString picture = files(one).front();
    const e2e::ProgramFolder folder;
    // The settings file is there, as at every start after the first.
    const std::unique_ptr<QProcess> probe = folder.start(QStringLiteral("lumora"));
    probe->kill();
    probe->waitForFinished();
    // A start is short beside the machine's changes of load: the programs take turns, round
    // after round, and each figure is the median of its rounds.
    constexpr int kRounds = 11;
    std::vector<double> lumora, feh, nsxiv, hello;
    for (auto _ : state) {
        for (int round = 0; round < kRounds; ++round) {
            lumora.push_back(untilSettled(folder.file(QStringLiteral("lumora")), {}));
            feh.push_back(untilSettled(QStringLiteral("feh"), {picture}));
            nsxiv.push_back(untilSettled(QStringLiteral("nsxiv"), {picture}));
            hello.push_back(untilSettled(QStringLiteral(QT_HELLO_PROGRAM), {}));
        }
        state.SetIterationTime(middle(lumora) / 1000);
    }
    const double ms = middle(lumora);
    state.counters["lumora_ms"] = ms;
    state.counters["feh_ms"] = middle(feh);
    state.counters["nsxiv_ms"] = middle(nsxiv);
    state.counters["qt_hello_ms"] = middle(hello);
    state.counters["ratio_feh"] = ms / middle(feh);
    state.counters["ratio_nsxiv"] = ms / middle(nsxiv);
    state.counters["ratio_qt_hello"] = ms / middle(hello);
}
BENCHMARK(StartToPaintedWindow)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// What one 4000 x 3000 picture full screen adds to the process, beside the 1920 x 1080 pixels
// the screen shows.
void MemoryOfOnePictureFullScreen(benchmark::State& state) {
    const QTemporaryDir& folder = pictures(4000, 3000, 1);
    double added = 0;
    for (auto _ : state) {
        Viewer viewer(folder.path());
        drain();
        const double before = residentMiB();
        viewer.place(0);
        viewer.waitForSlots(1);
        viewer.browser().frame(0).mouseUp({platform::button::kLeft});
        drain();
        added = residentMiB() - before;
        viewer.closeShow();
    }
    const double shown = 1920.0 * 1080 * 4 / (1024 * 1024);
    state.counters["added_MiB"] = added;
    state.counters["shown_MiB"] = shown;
    state.counters["ratio"] = added / shown;
}
BENCHMARK(MemoryOfOnePictureFullScreen)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    return bench::runOnXServer(argc, argv, 1920, 1080);
}
