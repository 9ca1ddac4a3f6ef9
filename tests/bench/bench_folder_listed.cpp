// A folder of 20,000 BMP files listed in the browser on an X server of its own: read, filtered,
// sorted and shown in the file list, painted, as a ratio to `ls -l` of the same folder.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "platform/qt/qt_desktop.h"
#include "tests/bench/bench_on_x.h"
#include "tests/bench/ratio.h"
#include "viewer/viewer_program.h"

namespace {

constexpr int kFiles = 20000;

// The folder, made once: a capture series' names, the files empty, as a listing reads none.
const QTemporaryDir& pictureFolder() {
    static QTemporaryDir folder;
    static const bool made = [] {
        bool all = true;
        for (int i = 1; i <= kFiles; ++i) {
            QFile file(folder.filePath(QStringLiteral("screen%1.BMP").arg(i)));
            all = file.open(QIODevice::WriteOnly) && all;
        }
        return all;
    }();
    (void)made;
    return folder;
}

QApplication& app() {
    return *static_cast<QApplication*>(QCoreApplication::instance());
}

// The yardstick: `ls -l` of the folder, its output thrown away.
void listWithLs() {
    QProcess ls;
    ls.setStandardOutputFile(QProcess::nullDevice());
    ls.start(QStringLiteral("ls"), {QStringLiteral("-l"), pictureFolder().path()});
    ls.waitForFinished(-1);
}

void BM_LsOfTheFolder(benchmark::State& state) {
    for (auto _ : state)
        listWithLs();
}
BENCHMARK(BM_LsOfTheFolder)->Unit(benchmark::kMillisecond);

void BM_FolderListedInTheBrowser(benchmark::State& state) {
    qtdesk::QtDesktop desktop(app());
    viewer::ViewerProgram program(desktop);
    program.start();
    const std::string folder = pictureFolder().path().toStdString();
    const std::string other = QDir::tempPath().toStdString();
    double listedMs = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        program.browserLists().setFolder(folder);
        program.context().browser().repaint();
        listedMs += static_cast<double>(clock.nsecsElapsed()) / 1e6;
        state.PauseTiming();
        program.browserLists().setFolder(other);
        desktop.clock.processEvents();
        state.ResumeTiming();
    }
    bench::reportRatio(state, listedMs / static_cast<double>(state.iterations()),
                       bench::millisecondsPerRun(listWithLs), "ls_l_ms");
}
BENCHMARK(BM_FolderListedInTheBrowser)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::runOnXServer(argc, argv, 1920, 1080);
}
