// One text record appended to a capture file of many records: the record goes on a line of its
// own (the file's last two bytes are looked at) and is taken back when the write fails, beside a
// plain append of the same bytes.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "common/record_file.h"
#include "tests/support/temp_folder.h"

namespace {

// A copied paragraph with its line end.
const std::string kRecord = std::string(400, 't') + "\r\n";

void BM_AppendRecord(benchmark::State& state) {
    fake::TempFolder folder;
    const std::string path = folder.file("screen.TXT");
    for (auto _ : state) {
        benchmark::DoNotOptimize(common::appendRecord(path, kRecord));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kRecord.size()));
}
BENCHMARK(BM_AppendRecord);

void BM_PlainAppend(benchmark::State& state) {
    fake::TempFolder folder;
    const std::string path = folder.file("screen.TXT");
    for (auto _ : state) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        benchmark::DoNotOptimize(::write(fd, kRecord.data(), kRecord.size()));
        ::close(fd);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kRecord.size()));
}
BENCHMARK(BM_PlainAppend);

}  // namespace

BENCHMARK_MAIN();
