#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>

#include "tests/e2e/support/x_session.h"

namespace bench {

// Runs the process's benchmarks on an X server of their own with a Qt application on it; both
// outlive every benchmark and go before the process exits.
inline int runOnXServer(int argc, char** argv, int width, int height) {
    e2e::XSession session(width, height, 24);
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    int appArgc = 1;
    QApplication application(appArgc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench
