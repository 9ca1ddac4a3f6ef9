/*
 * Turns the parameters of object-creating records into pens, brushes, fonts and regions, and keeps
 * them in a table of numbered slots. Records refer to an object by its slot number alone, so the
 * order of creations and removals decides what each later number means. Pens, brushes and fonts
 * with too few bytes give nothing, whereas a region without usable spans falls back to its
 * bounding box.
 */
#include "platform/qt/pictures/wmf_objects.h"

#include "platform/qt/pictures/picture_limits.h"

namespace qtdesk {
namespace {

constexpr qsizetype kFaceNameOffset = 18;
constexpr qsizetype kFaceNameSize = 32;
constexpr qsizetype kRegionHeaderSize = 22;
// A region of more rectangles than this is drawn as its bounding box; regions are rare in
// metafiles and large ones only make every later clip operation slow.
constexpr int kMaxRegionRects = 1024;

}  // namespace

QColor wmfColor(const ByteView& colorRef) {
    return QColor(colorRef.u8(0), colorRef.u8(1), colorRef.u8(2));
}

// The width is stored as a point whose y, at byte 4, is passed over; the colour follows at byte 6.
std::optional<WmfPen> parsePen(const ByteView& params) {
    if (!params.has(0, 10)) {
        return std::nullopt;
    }
    return WmfPen{params.u16(0), params.s16(2), wmfColor(params.from(6))};
}

std::optional<WmfBrush> parseBrush(const ByteView& params) {
    if (!params.has(0, 8)) {
        return std::nullopt;
    }
    return WmfBrush{params.u16(0), wmfColor(params.from(2)), params.u16(6), {}};
}

std::optional<WmfFont> parseFont(const ByteView& params) {
    if (!params.has(0, kFaceNameOffset)) {
        return std::nullopt;
    }
    WmfFont font;
    font.height = params.s16(0);
    font.width = params.s16(2);
    font.escapement = params.s16(4);
    font.weight = params.s16(8);
    font.italic = params.u8(10) != 0;
    font.underline = params.u8(11) != 0;
    font.strikeOut = params.u8(12) != 0;
    const ByteView name = params.from(kFaceNameOffset);
    qsizetype length = 0;
    // The name ends at a zero byte, after 32 bytes or where the data stops, so a record cut short
    // still gives a font.
    while (length < qMin(name.size(), kFaceNameSize) && name.u8(length) != 0) {
        ++length;
    }
    font.face = QString::fromLatin1(name.data(), length);
    return font;
}

// A region is a list of scans, each a band of rows with the left and right ends of its spans.
QRegion parseRegion(const ByteView& params) {
    const int scans = params.s16(10);
    // Stored right and bottom edges lie just outside the area, but QRect's corner points are
    // inside it: 10 to 20 becomes columns 10 to 19.
    const QRect bounds(QPoint(params.s16(14), params.s16(16)),
                       QPoint(params.s16(18) - 1, params.s16(20) - 1));
    QRegion region;
    int rects = 0;
    qsizetype offset = kRegionHeaderSize;
    for (int scan = 0; scan < scans && params.has(offset, 6); ++scan) {
        // This counts edge values, not spans: 4 means two spans of left and right.
        const int count = params.u16(offset);
        const int top = params.s16(offset + 2);
        const int bottom = params.s16(offset + 4);
        offset += 6;
        for (int i = 0; i + 1 < count && params.has(offset, 4); i += 2, offset += 4) {
            const int left = params.s16(offset);
            const int right = params.s16(offset + 2);
            if (left < right && top < bottom) {
                region += QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
                ++rects;
            }
        }
        // Each scan closes with its count repeated, which is stepped over to reach the next one.
        offset += 2;
        if (rects > kMaxRegionRects) {
            return QRegion(bounds.normalized());
        }
    }
    return rects == 0 ? QRegion(bounds.normalized()) : region;
}

// With slots 1 and 2 free, the new object goes into 1, as the set is sorted. Once the table is
// full the object is dropped.
void WmfObjectTable::create(WmfObject object) {
    if (!freed_.empty()) {
        const int index = *freed_.begin();
        freed_.erase(freed_.begin());
        slots_[static_cast<std::size_t>(index)] = std::move(object);
    } else if (static_cast<int>(slots_.size()) < kMaxMetafileObjects) {
        slots_.push_back(std::move(object));
    }
}

// The pointer may dangle after the next create, which can move the slots.
const WmfObject* WmfObjectTable::find(int index) const {
    if (index < 0 || index >= static_cast<int>(slots_.size())) {
        return nullptr;
    }
    const std::optional<WmfObject>& slot = slots_[static_cast<std::size_t>(index)];
    return slot ? &*slot : nullptr;
}

// Going through find makes a second removal of the same index do nothing, so freed_ lists exactly
// the empty slots.
void WmfObjectTable::remove(int index) {
    if (find(index) != nullptr) {
        slots_[static_cast<std::size_t>(index)].reset();
        freed_.insert(index);
    }
}

}  // namespace qtdesk
