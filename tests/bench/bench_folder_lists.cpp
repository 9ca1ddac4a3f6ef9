// Listing a folder of two thousand pictures for the file list (filtered, dot files hidden,
// sorted in the locale's order) beside the yardstick: the same folder read and sorted byte by
// byte.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/bench/ratio.h"
#include "viewer/folder_lists.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFiles = 2000;

// The pictures' folder, made once and removed when the benchmarks end.
class PictureFolder {
  public:
    PictureFolder() : path_(fs::temp_directory_path() / "lumora-bench-folder") {
        fs::remove_all(path_);
        fs::create_directory(path_);
        for (int i = 0; i < kFiles; ++i) {
            const std::string name = (i % 2 ? "Picture " : "\xc3\xa9t\xc3\xa9 ") +
                                     std::to_string(kFiles - i) + (i % 3 ? ".bmp" : ".WMF");
            std::ofstream(path_ / name) << "x";
        }
    }
    ~PictureFolder() { fs::remove_all(path_); }
    PictureFolder(const PictureFolder&) = delete;
    PictureFolder& operator=(const PictureFolder&) = delete;

    std::string path() const { return path_.string(); }

  private:
    fs::path path_;
};

std::string folder() {
    static const PictureFolder made;
    return made.path();
}

// The yardstick: a plain directory read with a byte sort.
void plainListing() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    benchmark::DoNotOptimize(names);
}

void BM_PlainListing(benchmark::State& state) {
    for (auto _ : state)
        plainListing();
}
BENCHMARK(BM_PlainListing)->Unit(benchmark::kMillisecond);

void BM_FileListEntries(benchmark::State& state) {
    // The user's locale, as the programs take it at start.
    std::setlocale(LC_ALL, "");
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        benchmark::DoNotOptimize(viewer::fileListEntries(folder(), "*.bmp;*.wmf;*.ico"));
    bench::reportRatio(state,
                       bench::millisecondsSince(start) / static_cast<double>(state.iterations()),
                       bench::millisecondsPerRun(plainListing), "plain_listing_ms");
}
BENCHMARK(BM_FileListEntries)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
