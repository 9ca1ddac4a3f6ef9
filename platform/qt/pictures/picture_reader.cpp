#include "platform/qt/pictures/picture_reader.h"

#include <fcntl.h>
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <algorithm>

#include "platform/qt/pictures/bmp_sampler.h"
#include "platform/qt/pictures/byte_view.h"
#include "platform/qt/pictures/dib_image.h"
#include "platform/qt/pictures/picture_limits.h"
#include "platform/qt/pictures/raster_reader.h"
#include "platform/qt/pictures/wmf_reader.h"

namespace qtdesk {
namespace {

// Averaging every pixel of a picture many times the shown size costs as much as its decoding
// many times over; from a sample of some pixels per shown one it looks the same.
QImage scaledDown(const QImage& image, const QSize& target) {
    constexpr int kSamples = 8;
    const QSize sampled = (target * kSamples).boundedTo(image.size());
    if (sampled.width() < image.width() && sampled.height() < image.height()) {
        return image.scaled(sampled, Qt::IgnoreAspectRatio, Qt::FastTransformation)
            .scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Only ever down: a frame stretches a small picture itself, and more pixels than are shown would
// only take memory.
LoadedPicture fitted(QImage image, QSize target, double widthTwips, double heightTwips) {
    target = target.boundedTo(image.size());
    if (!target.isEmpty() && target != image.size()) {
        image = scaledDown(image, target);
    }
    // In place: from the RGB32 that Qt gives most bitmaps this changes nothing but the format.
    image.convertTo(QImage::Format_ARGB32);
    return LoadedPicture{std::move(image), widthTwips, heightTwips};
}

std::optional<LoadedPicture> withNaturalSize(std::optional<QImage> image, double twipsPerPixelX,
                                             double twipsPerPixelY, const ShownSize& shown) {
    if (!image) {
        return std::nullopt;
    }
    const double widthTwips = image->width() * twipsPerPixelX;
    const double heightTwips = image->height() * twipsPerPixelY;
    const QSize target = shown ? shown(widthTwips, heightTwips) : QSize();
    return fitted(std::move(*image), target, widthTwips, heightTwips);
}

// A bitmap shown smaller than it is is read at that size, never whole; nothing when it is shown
// whole or the sampler does not know its compression.
std::optional<LoadedPicture> sampledBmp(const QByteArray& bytes, double twipsPerPixelX,
                                        double twipsPerPixelY, const ShownSize& shown) {
    constexpr qsizetype kFileHeaderSize = 14;
    const std::optional<DibSize> size = dibSize(ByteView(bytes).from(kFileHeaderSize));
    if (!shown || !size || size->pixels() > kMaxPicturePixels) {
        return std::nullopt;
    }
    const double widthTwips = static_cast<double>(size->width) * twipsPerPixelX;
    const double heightTwips = static_cast<double>(size->height) * twipsPerPixelY;
    const QSize natural(static_cast<int>(size->width), static_cast<int>(size->height));
    const QSize target = shown(widthTwips, heightTwips).boundedTo(natural);
    if (target.isEmpty() || target == natural) {
        return std::nullopt;
    }
    std::optional<QImage> image = sampleBmp(bytes, target);
    if (!image) {
        return std::nullopt;
    }
    return LoadedPicture{std::move(*image), widthTwips, heightTwips};
}

// An icon's natural size is its largest entry's; shown smaller, the smallest entry at least as
// large as the shown size is read, and scaled down from there.
std::optional<LoadedPicture> nearestIcon(const QByteArray& bytes, double twipsPerPixelX,
                                         double twipsPerPixelY, const ShownSize& shown) {
    std::vector<IconEntry> entries = iconEntries(bytes);
    if (entries.empty()) {
        return std::nullopt;
    }
    const double widthTwips = static_cast<double>(entries.front().width) * twipsPerPixelX;
    const double heightTwips = static_cast<double>(entries.front().height) * twipsPerPixelY;
    const QSize target = shown ? shown(widthTwips, heightTwips) : QSize();
    if (!target.isEmpty()) {
        const auto covers = [&target](const IconEntry& entry) {
            return entry.width >= target.width() && entry.height >= target.height();
        };
        // Those that cover the shown size, smallest first, then the rest as they were.
        const auto split = std::stable_partition(entries.begin(), entries.end(), covers);
        std::stable_sort(entries.begin(), split, [](const IconEntry& a, const IconEntry& b) {
            return a.pixels() != b.pixels() ? a.pixels() < b.pixels() : a.depth > b.depth;
        });
    }
    for (const IconEntry& entry : entries) {
        if (std::optional<QImage> image = readIcoEntry(bytes, entry.index)) {
            return fitted(std::move(*image), target, widthTwips, heightTwips);
        }
    }
    return std::nullopt;
}

// Pictures pass through buffers of many megabytes. Once one such buffer is freed, glibc raises
// its threshold for mapping memory of its own and keeps later ones in the heap, where they stay
// resident after they are freed: a process that reads twenty large files would keep the room of
// several. A fixed threshold hands every buffer of a megabyte or more back when it goes.
void returnLargeBuffersWhenFreed() {
    static const bool fixed = mallopt(M_MMAP_THRESHOLD, 1024 * 1024) == 1;
    (void)fixed;
}

// Opening a named pipe for reading waits for a writer; O_NONBLOCK returns at once, and only a
// regular file gets further.
std::optional<QByteArray> readRegularFile(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    struct stat info {};
    QFile file;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > kMaxPictureFileBytes ||
        !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return std::nullopt;
    }
    // Read what the size said, so a file growing meanwhile cannot pass the limit.
    return file.read(info.st_size);
}

}  // namespace

std::optional<LoadedPicture> readPictureData(const QByteArray& bytes, double twipsPerPixelX,
                                             double twipsPerPixelY, const ShownSize& shown) {
    if (!(twipsPerPixelX > 0) || !(twipsPerPixelY > 0)) {
        return std::nullopt;
    }
    if (looksLikeBmp(bytes)) {
        if (std::optional<LoadedPicture> sampled =
                sampledBmp(bytes, twipsPerPixelX, twipsPerPixelY, shown)) {
            return sampled;
        }
        return withNaturalSize(readBmp(bytes), twipsPerPixelX, twipsPerPixelY, shown);
    }
    if (looksLikeIco(bytes)) {
        return nearestIcon(bytes, twipsPerPixelX, twipsPerPixelY, shown);
    }
    if (looksLikeWmf(bytes)) {
        return readWmf(bytes, twipsPerPixelX, twipsPerPixelY, shown);
    }
    return std::nullopt;
}

std::optional<LoadedPicture> readPicturePart(const QString& path, double twipsPerPixelX,
                                             double twipsPerPixelY, QSize part) {
    returnLargeBuffersWhenFreed();
    const std::optional<QByteArray> bytes = readRegularFile(path);
    if (!bytes || !(twipsPerPixelX > 0) || !(twipsPerPixelY > 0)) {
        return std::nullopt;
    }
    const auto centred = [&part](QSize whole) {
        const QSize kept = part.boundedTo(whole);
        return QRect(
            QPoint((whole.width() - kept.width()) / 2, (whole.height() - kept.height()) / 2), kept);
    };
    constexpr qsizetype kFileHeaderSize = 14;
    const std::optional<DibSize> size =
        looksLikeBmp(*bytes) ? dibSize(ByteView(*bytes).from(kFileHeaderSize)) : std::nullopt;
    if (size && size->pixels() <= kMaxPicturePixels &&
        (size->width > part.width() || size->height > part.height())) {
        const QRect area =
            centred(QSize(static_cast<int>(size->width), static_cast<int>(size->height)));
        if (std::optional<QImage> image = sampleBmpPart(*bytes, area)) {
            return LoadedPicture{
                std::move(*image), static_cast<double>(size->width) * twipsPerPixelX,
                static_cast<double>(size->height) * twipsPerPixelY, area.topLeft()};
        }
    }
    std::optional<LoadedPicture> whole = readPictureData(*bytes, twipsPerPixelX, twipsPerPixelY);
    if (whole && (whole->image.width() > part.width() || whole->image.height() > part.height())) {
        const QRect area = centred(whole->image.size());
        whole->image = whole->image.copy(area);
        whole->offset = area.topLeft();
    }
    return whole;
}

std::optional<LoadedPicture> readPictureFile(const QString& path, double twipsPerPixelX,
                                             double twipsPerPixelY, const ShownSize& shown) {
    returnLargeBuffersWhenFreed();
    const std::optional<QByteArray> bytes = readRegularFile(path);
    if (!bytes) {
        return std::nullopt;
    }
    return readPictureData(*bytes, twipsPerPixelX, twipsPerPixelY, shown);
}

}  // namespace qtdesk
