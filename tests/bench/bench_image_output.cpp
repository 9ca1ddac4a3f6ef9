// A full-HD picture from the clipboard change to the series file on disk, through the program on
// the fake desktop (so without the X transfer and the PNG decoding), and the file replace it
// ends with (an unnamed temporary, synced, linked and renamed into place), beside plain writes of
// the same number of bytes.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "capture/capture_program.h"
#include "common/bmp_file.h"
#include "common/file_replace.h"
#include "tests/support/capture_pictures.h"
#include "tests/support/fake_desktop.h"
#include "tests/support/temp_folder.h"

namespace {

// A row takes 1920 * 3 = 5760 bytes, already a multiple of four, so the byte counts below need no
// row padding: 54 + 5760 * 1080 = 6,220,854.
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

void BM_ClipboardChangeToBmpFile(benchmark::State& state) {
    // Declared first so that it is destroyed last: the program goes, then the desktop it was
    // given, and only then the folder that their files lie in.
    fake::TempFolder folder;
    folder.write("GRABBIT.sys", "0\r\n");
    folder.write("GRABBIT.INI", folder.path() + "/screen\r\n" + folder.path() +
                                    "/screen.TXT\r\n0,1,0,0,1,0,1,1\r\n");
    fake::FakeDesktop desktop;
    desktop.session.setExecutableFolder(folder.path() + "/");
    capture::CaptureProgram program(desktop);
    program.start();
    // Built before the loop so that making the patterns is not timed. The index runs 0, 1, 0, 1,
    // so each copy hands over the other picture than the one before.
    const platform::Picture pictures[] = {fake::patternPicture(kWidth, kHeight, 1),
                                          fake::patternPicture(kWidth, kHeight, 2)};
    int i = 0;
    for (auto _ : state) {
        desktop.clipboard.copyPicture(pictures[i++ % 2]);
    }
    // The bracketed size fits an int, but the total would not from 346 passes on; the iteration
    // count makes the multiplication 64 bits wide.
    state.SetBytesProcessed(state.iterations() * (54 + kWidth * 3 * kHeight));
}
BENCHMARK(BM_ClipboardChangeToBmpFile)->Unit(benchmark::kMillisecond);

void BM_EncodeBmp(benchmark::State& state) {
    const platform::Picture picture = fake::patternPicture(kWidth, kHeight, 1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            common::encodeBmp(kWidth, kHeight, picture->pixels, common::BmpDepth::Bits24));
    }
}
BENCHMARK(BM_EncodeBmp)->Unit(benchmark::kMillisecond);

void BM_ReplaceFile(benchmark::State& state) {
    fake::TempFolder folder;
    const std::string path = folder.file("screen1.BMP");
    const std::string block(static_cast<std::size_t>(54 + kWidth * 3 * kHeight), 'r');
    // The first pass creates the file; later passes replace the one already there.
    for (auto _ : state) {
        benchmark::DoNotOptimize(common::replaceFile(path, block));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(block.size()));
}
BENCHMARK(BM_ReplaceFile)->Unit(benchmark::kMillisecond);

void plainWrite(benchmark::State& state, bool sync) {
    fake::TempFolder folder;
    const std::string path = folder.file("plain.bin");
    const std::string block(static_cast<std::size_t>(54 + kWidth * 3 * kHeight), 'p');
    for (auto _ : state) {
        // Truncating on each open keeps the file at one block however many passes run, and the
        // cost of emptying it counts in the time.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        benchmark::DoNotOptimize(::write(fd, block.data(), block.size()));
        // Without the sync a write may end in the page cache; with it the pass waits for the
        // storage device. This is all that separates the two benchmarks below.
        if (sync)
            ::fsync(fd);
        ::close(fd);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(block.size()));
}

void BM_OnePlainWrite(benchmark::State& state) {
    plainWrite(state, false);
}
BENCHMARK(BM_OnePlainWrite)->Unit(benchmark::kMillisecond);

void BM_OnePlainWriteAndFsync(benchmark::State& state) {
    plainWrite(state, true);
}
BENCHMARK(BM_OnePlainWriteAndFsync)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
