// Feeds arbitrary bytes to the picture reader as a file's content would arrive.
#include <cstddef>
#include <cstdint>

#include "platform/qt/pictures/picture_reader.h"
#include "tests/fuzz/gui_fuzz_setup.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    qtdesk::readPictureData(bytes, 15, 15);
    return 0;
}
