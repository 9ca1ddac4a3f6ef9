// Feeds arbitrary bytes to the metafile reader; the seeds make most inputs pass the header. Each
// is drawn at the size a slot shows it, as the viewer reads every picture first, and at the size
// the full-screen window shows it.
#include <cstddef>
#include <cstdint>

#include "platform/qt/pictures/wmf_reader.h"
#include "tests/fuzz/gui_fuzz_setup.h"
#include "tests/fuzz/slot_size.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    qtdesk::readWmf(bytes, 15, 15, fullHdSlotSize);
    qtdesk::readWmf(bytes, 15, 15, fullHdScreenSize);
    return 0;
}
