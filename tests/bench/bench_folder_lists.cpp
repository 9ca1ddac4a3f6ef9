// Listing a folder of two thousand pictures for the file list (filtered, dot files hidden,
// sorted in the locale's order) beside the yardstick: the same folder read and sorted byte by
// byte.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <clocale>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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

void BM_PlainListing(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        benchmark::DoNotOptimize(names);
    }
}
BENCHMARK(BM_PlainListing)->Unit(benchmark::kMillisecond);

void BM_FileListEntries(benchmark::State& state) {
    // The user's locale, as the programs take it at start.
    std::setlocale(LC_ALL, "");
    for (auto _ : state)
        benchmark::DoNotOptimize(viewer::fileListEntries(folder(), "*.bmp;*.wmf;*.ico"));
}
BENCHMARK(BM_FileListEntries)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
