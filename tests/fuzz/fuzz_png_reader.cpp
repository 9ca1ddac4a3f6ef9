// Feeds arbitrary bytes to the PNG reader. Whatever picture it reads is written again and read
// back: the round trip must give the same pixels.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/qt/png/png_reader.h"
#include "platform/qt/png/png_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView bytes(data, static_cast<qsizetype>(size));
    const QImage picture = qtdesk::png::readPng(bytes);
    if (picture.isNull())
        return 0;
    const QImage::Format format =
        picture.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    const QImage again = qtdesk::png::readPng(qtdesk::png::writePng(picture));
    if (again.convertToFormat(format) != picture.convertToFormat(format))
        std::abort();
    return 0;
}
