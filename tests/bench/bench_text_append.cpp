// One text record appended to a capture file of many records: the record goes on a line of its
// own (the file's last two bytes are looked at) and is taken back when the write fails, beside a
// plain append of the same bytes, as a ratio to it; and the same with the note of an unfinished
// append kept beside it while it runs.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "common/record_file.h"
#include "tests/bench/ratio.h"
#include "tests/support/temp_folder.h"

namespace {

// A copied paragraph with its line end.
const std::string kRecord = std::string(400, 't') + "\r\n";

// The yardstick: the record appended with a plain open, write and close.
void plainAppend(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    benchmark::DoNotOptimize(::write(fd, kRecord.data(), kRecord.size()));
    ::close(fd);
}

void BM_AppendRecord(benchmark::State& state) {
    fake::TempFolder folder;
    const std::string path = folder.file("screen.TXT");
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        benchmark::DoNotOptimize(common::appendRecord(path, kRecord));
    }
    const double each = bench::millisecondsSince(start) / static_cast<double>(state.iterations());
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kRecord.size()));
    const std::string plainPath = folder.file("plain.TXT");
    bench::reportRatio(state, each,
                       bench::millisecondsPerRun([&] { plainAppend(plainPath); }, 1000),
                       "plain_append_ms");
}
BENCHMARK(BM_AppendRecord);

// As the capture program appends: with the note that lets a cut record be undone at the next
// start written beside it for the time of the write.
void BM_AppendRecordWithNote(benchmark::State& state) {
    fake::TempFolder folder;
    const std::string path = folder.file("screen.TXT");
    const std::string note = folder.file(".grabbit-append");
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        benchmark::DoNotOptimize(common::appendRecord(path, kRecord, note));
    }
    const double each = bench::millisecondsSince(start) / static_cast<double>(state.iterations());
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kRecord.size()));
    const std::string plainPath = folder.file("plain.TXT");
    bench::reportRatio(state, each,
                       bench::millisecondsPerRun([&] { plainAppend(plainPath); }, 1000),
                       "plain_append_ms");
}
BENCHMARK(BM_AppendRecordWithNote);

void BM_PlainAppend(benchmark::State& state) {
    fake::TempFolder folder;
    const std::string path = folder.file("screen.TXT");
    for (auto _ : state)
        plainAppend(path);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kRecord.size()));
}
BENCHMARK(BM_PlainAppend);

}  // namespace

BENCHMARK_MAIN();
