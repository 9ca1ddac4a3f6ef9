// Feeds arbitrary bytes to the metafile reader; the seeds make most inputs pass the header.
#include <cstddef>
#include <cstdint>

#include "platform/qt/pictures/wmf_reader.h"
#include "tests/fuzz/gui_fuzz_setup.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    // A small render keeps each run quick; playback does the same work at any size.
    constexpr qint64 kFuzzRenderPixels = 256 * 256;
    qtdesk::readWmf(bytes, 15, 15, kFuzzRenderPixels);
    return 0;
}
