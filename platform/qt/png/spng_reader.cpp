#include "platform/qt/png/spng_reader.h"

#include <spng.h>

#include <memory>

#include "platform/qt/png/png_limits.h"

namespace qtdesk::png {

namespace {

struct ContextFree {
    void operator()(spng_ctx* context) const { spng_ctx_free(context); }
};

}  // namespace

QImage readWithSpng(QByteArrayView bytes, bool opaque) {
    const std::unique_ptr<spng_ctx, ContextFree> context(spng_ctx_new(0));
    if (!context || spng_set_png_buffer(context.get(), bytes.data(),
                                        static_cast<std::size_t>(bytes.size())) != 0)
        return {};
    spng_ihdr header{};
    if (spng_get_ihdr(context.get(), &header) != 0)
        return {};
    const bool deep = header.bit_depth == 16;
    const int bytesPerPixel = deep ? 8 : 4;
    if (!withinAllocationLimit(header.width, header.height, bytesPerPixel))
        return {};
    const int format = deep ? SPNG_FMT_RGBA16 : SPNG_FMT_RGBA8;
    std::size_t size = 0;
    if (spng_decoded_image_size(context.get(), format, &size) != 0)
        return {};
    const QImage::Format imageFormat =
        deep     ? (opaque ? QImage::Format_RGBX64 : QImage::Format_RGBA64)
        : opaque ? QImage::Format_RGBX8888
                 : QImage::Format_RGBA8888;
    QImage image(static_cast<int>(header.width), static_cast<int>(header.height), imageFormat);
    if (image.isNull() || static_cast<std::size_t>(image.sizeInBytes()) != size)
        return {};
    if (spng_decode_image(context.get(), image.bits(), size, format, SPNG_DECODE_TRNS) != 0)
        return {};
    return image;
}

}  // namespace qtdesk::png
