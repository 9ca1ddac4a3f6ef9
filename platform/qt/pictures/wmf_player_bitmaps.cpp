#include "platform/qt/pictures/wmf_player.h"

namespace qtdesk {
namespace {

// The raster operations metafiles use; the others draw as a plain copy.
constexpr quint32 kSrcCopy = 0x00CC0020;
constexpr quint32 kSrcPaint = 0x00EE0086;
constexpr quint32 kSrcAnd = 0x008800C6;
constexpr quint32 kSrcInvert = 0x00660046;
constexpr quint32 kNotSrcCopy = 0x00330008;
constexpr quint32 kPatCopy = 0x00F00021;
constexpr quint32 kPatInvert = 0x005A0049;
constexpr quint32 kDstInvert = 0x00550009;
constexpr quint32 kBlackness = 0x00000042;
constexpr quint32 kWhiteness = 0x00FF0062;
constexpr int kDibPalColors = 1;
constexpr int kBsDibPattern = 5;

QPainter::CompositionMode sourceMode(quint32 rop) {
    switch (rop) {
        case kSrcPaint:
            return QPainter::RasterOp_SourceOrDestination;
        case kSrcAnd:
            return QPainter::RasterOp_SourceAndDestination;
        case kSrcInvert:
            return QPainter::RasterOp_SourceXorDestination;
        case kNotSrcCopy:
            return QPainter::RasterOp_NotSource;
        default:
            return QPainter::CompositionMode_SourceOver;
    }
}

quint32 ropOf(const WmfRecord& record) {
    return record.params.u32(0);
}

QRectF logicalRect(const WmfRecord& record, qsizetype yWord) {
    // Position and size come as height, width, y, x.
    return QRectF(record.word(yWord + 3), record.word(yWord + 2), record.word(yWord + 1),
                  record.word(yWord));
}

}  // namespace

bool WmfPlayer::playPatBlt(const WmfRecord& record) {
    return fillBare(record, 2);
}

bool WmfPlayer::fillBare(const WmfRecord& record, qsizetype rectWord) {
    if (!record.hasWords(rectWord + 4)) {
        return false;
    }
    fillWithRop(logicalRect(record, rectWord), ropOf(record));
    return true;
}

bool WmfPlayer::playBlit(const WmfRecord& record) {
    const bool bare = record.isBare();
    switch (record.kind()) {
        case WmfFunction::DibBitBlt:
            // Without a bitmap the record is a pattern fill with one reserved word more.
            if (bare) {
                return fillBare(record, 5);
            }
            if (!record.hasWords(8)) {
                return false;
            }
            drawDib(logicalRect(record, 4),
                    QRectF(record.word(3), record.word(2), record.word(5), record.word(4)),
                    record.params.from(16), ropOf(record), false);
            return true;
        case WmfFunction::DibStretchBlt:
            if (bare) {
                return fillBare(record, 7);
            }
            if (!record.hasWords(10)) {
                return false;
            }
            drawDib(logicalRect(record, 6),
                    QRectF(record.word(5), record.word(4), record.word(3), record.word(2)),
                    record.params.from(20), ropOf(record), false);
            return true;
        case WmfFunction::StretchDib:
            if (!record.hasWords(11)) {
                return false;
            }
            if (record.uword(2) != kDibPalColors) {
                drawDib(logicalRect(record, 7),
                        QRectF(record.word(6), record.word(5), record.word(4), record.word(3)),
                        record.params.from(22), ropOf(record), true);
            }
            return true;
        default:
            // SetDIBitsToDevice: colour use, scan count, first scan, then source and target.
            if (!record.hasWords(9)) {
                return false;
            }
            if (record.uword(0) != kDibPalColors) {
                const QRectF target = logicalRect(record, 5);
                drawDib(target,
                        QRectF(record.word(4), record.word(3), target.width(), target.height()),
                        record.params.from(18), kSrcCopy, true);
            }
            return true;
    }
}

bool WmfPlayer::playCreatePatternBrush(const WmfRecord& record) {
    if (!record.hasWords(2)) {
        return false;
    }
    WmfBrush brush;
    brush.style = kBsDibPattern;
    brush.color = Qt::black;
    if (const std::optional<DibSize> size = dibSize(record.params.from(4));
        size && record.uword(1) != kDibPalColors) {
        chargePixels(size->pixels());
        if (!overBudget()) {
            brush.pattern = decodePackedDib(record.params.from(4)).value_or(QImage());
        }
    }
    objects_.create(brush);
    return true;
}

void WmfPlayer::fillWithRop(const QRectF& rect, quint32 rop) {
    charge(painter_.transform().mapRect(rect.normalized()));
    QPainterPath path;
    path.addRect(rect.normalized());
    switch (rop) {
        case kBlackness:
        case kWhiteness:
            painter_.fillPath(path, rop == kBlackness ? Qt::black : Qt::white);
            break;
        case kDstInvert:
            painter_.setCompositionMode(QPainter::RasterOp_NotDestination);
            painter_.fillPath(path, Qt::black);
            break;
        case kPatInvert:
            painter_.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
            painter_.fillPath(path, currentBrush());
            break;
        case kPatCopy:
            fillPath(path, currentBrush());
            break;
        default:
            break;
    }
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// Source rectangles of StretchDIBits and SetDIBitsToDevice count rows from the bottom of a
// bottom-up bitmap; those of the blits count from the top of the bitmap as drawn.
void WmfPlayer::drawDib(const QRectF& target, QRectF source, const ByteView& dib, quint32 rop,
                        bool sourceFromBottom) {
    const std::optional<DibSize> size = dibSize(dib);
    if (!size || target.width() == 0 || target.height() == 0) {
        return;
    }
    // Decoding costs the bitmap's pixels, drawing the part of the picture it lands on.
    chargePixels(size->pixels());
    charge(painter_.transform().mapRect(target.normalized()));
    if (overBudget()) {
        return;
    }
    std::optional<QImage> image = decodePackedDib(dib);
    if (!image) {
        return;
    }
    if (sourceFromBottom && !size->topDown) {
        source.moveTop(image->height() - source.top() - source.height());
    }
    if (source.width() <= 0 || source.height() <= 0) {
        source = QRectF(image->rect());
    }
    // A negative extent mirrors the bitmap.
    const bool mirrorX = target.width() < 0;
    const bool mirrorY = target.height() < 0;
    if (mirrorX || mirrorY) {
        source = QRectF(mirrorX ? image->width() - source.right() : source.left(),
                        mirrorY ? image->height() - source.bottom() : source.top(), source.width(),
                        source.height());
        *image = image->mirrored(mirrorX, mirrorY);
    }
    // Qt reads past the bitmap for a source reaching beyond it, so only the part inside is drawn,
    // onto the matching part of the target.
    const QRectF dest = target.normalized();
    const QRectF inside = source.intersected(QRectF(image->rect()));
    if (inside.isEmpty()) {
        return;
    }
    const double scaleX = dest.width() / source.width();
    const double scaleY = dest.height() / source.height();
    const QRectF shown(dest.x() + (inside.x() - source.x()) * scaleX,
                       dest.y() + (inside.y() - source.y()) * scaleY, inside.width() * scaleX,
                       inside.height() * scaleY);
    painter_.setCompositionMode(sourceMode(rop));
    drawImageInDevicePixels(shown, *image, inside);
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// Qt's raster engine reads outside an image scaled under a mirroring transform onto a target of
// less than a pixel: under a plain scaling transform the bitmap is mirrored here instead and
// drawn in device pixels, where the engine's image drawing holds.
void WmfPlayer::drawImageInDevicePixels(const QRectF& target, const QImage& image,
                                        const QRectF& source) {
    const QTransform transform = painter_.transform();
    if (transform.type() > QTransform::TxScale) {
        painter_.drawImage(target, image, source);
        return;
    }
    const bool mirrorX = transform.m11() < 0;
    const bool mirrorY = transform.m22() < 0;
    // A bitmap drawn smaller than a pixel still covers one, as a line of that width does.
    QRectF device = transform.mapRect(target);
    device.setSize(device.size().expandedTo(QSizeF(1, 1)));
    const QRectF part(mirrorX ? image.width() - source.right() : source.left(),
                      mirrorY ? image.height() - source.bottom() : source.top(), source.width(),
                      source.height());
    painter_.save();
    painter_.setTransform(QTransform());
    painter_.drawImage(device, mirrorX || mirrorY ? image.mirrored(mirrorX, mirrorY) : image, part);
    painter_.restore();
}

}  // namespace qtdesk
