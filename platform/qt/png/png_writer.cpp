#include "platform/qt/png/png_writer.h"

#include <libdeflate.h>

#include <QtEndian>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/qt/png/png_chunks.h"

namespace qtdesk::png {

namespace {

struct CompressorFree {
    void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};
using Compressor = std::unique_ptr<libdeflate_compressor, CompressorFree>;

// The sample that decides whether to compress: a few bands of rows across the picture.
constexpr int kSampleBands = 8;
constexpr int kBandRows = 4;
// Rows that shrink by less than this fraction are stored: compressing them spends the most time
// (no match is found) for the least gain.
constexpr double kWorthwhileShrink = 0.1;

// The rows as PNG holds them, each behind its filter byte: Up, the difference from the row above.
std::vector<std::uint8_t> filteredRows(const QImage& image, int bpp) {
    const auto width = static_cast<std::size_t>(image.width());
    const std::size_t stride = width * static_cast<std::size_t>(bpp) + 1;
    std::vector<std::uint8_t> rows(stride * static_cast<std::size_t>(image.height()));
    const std::vector<QRgb> zeros(width);
    const QRgb* up = zeros.data();
    constexpr std::uint8_t kUp = 2;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        std::uint8_t* out = rows.data() + stride * static_cast<std::size_t>(y);
        *out++ = kUp;
        for (std::size_t x = 0; x < width; ++x) {
            const QRgb p = line[x];
            const QRgb u = up[x];
            *out++ = static_cast<std::uint8_t>(qRed(p) - qRed(u));
            *out++ = static_cast<std::uint8_t>(qGreen(p) - qGreen(u));
            *out++ = static_cast<std::uint8_t>(qBlue(p) - qBlue(u));
            if (bpp == 4)
                *out++ = static_cast<std::uint8_t>(qAlpha(p) - qAlpha(u));
        }
        up = line;
    }
    return rows;
}

// True when the sampled rows shrink enough at the fastest level to be worth compressing.
bool compresses(const std::vector<std::uint8_t>& rows, std::size_t stride, int height,
                libdeflate_compressor* fastest) {
    if (height < kSampleBands * kBandRows * 2)
        return true;
    std::vector<std::uint8_t> sample;
    sample.reserve(stride * kSampleBands * kBandRows);
    for (int band = 0; band < kSampleBands; ++band) {
        const std::size_t first = stride * static_cast<std::size_t>(height / kSampleBands * band);
        sample.insert(sample.end(), rows.begin() + static_cast<std::ptrdiff_t>(first),
                      rows.begin() + static_cast<std::ptrdiff_t>(first + stride * kBandRows));
    }
    // The compressor gives up (returns 0) when the result does not fit in the room offered.
    const auto room =
        static_cast<std::size_t>(static_cast<double>(sample.size()) * (1 - kWorthwhileShrink));
    std::vector<std::uint8_t> out(room);
    return libdeflate_deflate_compress(fastest, sample.data(), sample.size(), out.data(), room) !=
           0;
}

QByteArray headerChunk(const QImage& image, int bpp) {
    QByteArray data(13, '\0');
    qToBigEndian<quint32>(static_cast<quint32>(image.width()), data.data());
    qToBigEndian<quint32>(static_cast<quint32>(image.height()), data.data() + 4);
    constexpr char kBitDepth = 8;
    constexpr char kRgb = 2;
    constexpr char kRgba = 6;
    data[8] = kBitDepth;
    data[9] = bpp == 4 ? kRgba : kRgb;
    return data;
}

}  // namespace

QByteArray writePng(const QImage& source) {
    if (source.isNull())
        return {};
    const bool alpha = source.hasAlphaChannel();
    const QImage::Format format = alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    const QImage image = source.format() == format ? source : source.convertToFormat(format);
    if (image.isNull())
        return {};
    const int bpp = alpha ? 4 : 3;
    const std::vector<std::uint8_t> rows = filteredRows(image, bpp);
    const std::size_t stride = rows.size() / static_cast<std::size_t>(image.height());

    const Compressor fastest(libdeflate_alloc_compressor(1));
    if (!fastest)
        return {};
    const bool store = !compresses(rows, stride, image.height(), fastest.get());
    const Compressor storing(store ? libdeflate_alloc_compressor(0) : nullptr);
    libdeflate_compressor* compressor = store ? storing.get() : fastest.get();
    if (!compressor)
        return {};

    QByteArray out(kSignature.data(), kSignature.size());
    appendChunk(out, "IHDR", headerChunk(image, bpp));
    const qsizetype idat = out.size();
    const std::size_t bound = libdeflate_zlib_compress_bound(compressor, rows.size());
    constexpr std::size_t kLargestChunk = 0x7fffffff;
    if (bound > kLargestChunk)
        return {};
    out.resize(idat + 8 + static_cast<qsizetype>(bound));
    std::memcpy(out.data() + idat + 4, "IDAT", 4);
    const std::size_t compressed = libdeflate_zlib_compress(compressor, rows.data(), rows.size(),
                                                            out.data() + idat + 8, bound);
    if (compressed == 0)
        return {};
    out.resize(idat + 8 + static_cast<qsizetype>(compressed));
    closeChunk(out, idat);
    appendChunk(out, "IEND", {});
    out.squeeze();
    return out;
}

}  // namespace qtdesk::png
