/*
 * Splits a metafile into records and finds the logical frame and natural size that playback needs.
 * A placeable file states both in a 22-byte header ahead of the standard one; for a plain file
 * they come from the records, so those are split first and then searched. One bad record length
 * makes the whole file unreadable.
 */
#include "platform/qt/pictures/wmf_header.h"

#include <cmath>

#include "platform/qt/pictures/picture_limits.h"

namespace qtdesk {
namespace {

constexpr quint32 kPlaceableKey = 0x9AC6CDD7;
constexpr qsizetype kPlaceableHeaderSize = 22;
constexpr qsizetype kStandardHeaderSize = 18;
constexpr qsizetype kRecordHeaderSize = 6;
constexpr double kTwipsPerInch = 1440;

enum MapMode : int {
    MmText = 1,
    MmLoMetric,
    MmHiMetric,
    MmLoEnglish,
    MmHiEnglish,
    MmTwips,
    MmIsotropic,
    MmAnisotropic
};

// The header states its own length in 16-bit words, so the 18 bytes appear as 9.
bool isStandardHeader(const ByteView& header) {
    const quint16 type = header.u16(0);
    const quint16 version = header.u16(4);
    return header.has(0, kStandardHeaderSize) && (type == 1 || type == 2) &&
           header.u16(2) == kStandardHeaderSize / 2 && (version == 0x0100 || version == 0x0300);
}

// The unit of a plain metafile's window extent. Modes without a physical unit (text, isotropic,
// anisotropic) hold the drawing program's device pixels, taken at 96 DPI so that a file has one
// natural size whatever screen shows it.
double twipsPerUnit(int mapMode) {
    switch (mapMode) {
        case MmLoMetric:
            return kTwipsPerInch / 254;
        case MmHiMetric:
            return kTwipsPerInch / 2540;
        case MmLoEnglish:
            return kTwipsPerInch / 100;
        case MmHiEnglish:
            return kTwipsPerInch / 1000;
        case MmTwips:
            return 1;
        default:
            return kTwipsPerInch / 96;
    }
}

// Walks the records by their stated lengths until an end record or the end of the data; a missing
// end record is accepted. The end record itself is not kept.
std::optional<std::vector<WmfRecord>> splitRecords(const ByteView& body) {
    std::vector<WmfRecord> records;
    qsizetype offset = 0;
    while (offset < body.size()) {
        if (static_cast<qint64>(records.size()) >= kMaxMetafileRecords ||
            !body.has(offset, kRecordHeaderSize)) {
            return std::nullopt;
        }
        // Lengths count 16-bit words, header included: 5 means 10 bytes, 4 of them parameters.
        // Doubling in 64 bits keeps a large count from wrapping, and the minimum of 6 bytes makes
        // sure the loop moves on.
        const qint64 bytes = 2 * qint64{body.u32(offset)};
        if (bytes < kRecordHeaderSize || !body.has(offset, bytes)) {
            return std::nullopt;
        }
        const WmfRecord record{body.u16(offset + 4),
                               body.mid(offset + kRecordHeaderSize, bytes - kRecordHeaderSize)};
        if (record.kind() == WmfFunction::Eof) {
            break;
        }
        records.push_back(record);
        offset += bytes;
    }
    return records;
}

// A plain metafile is sized by its first window extent, in the units of its mapping mode.
bool framePlain(WmfFile& file) {
    int mapMode = MmText;
    QPointF origin;
    bool originSeen = false;
    bool modeSeen = false;
    for (const WmfRecord& record : file.records) {
        if (record.kind() == WmfFunction::SetMapMode && record.hasWords(1) && !modeSeen) {
            mapMode = record.uword(0);
            modeSeen = true;
        } else if (record.kind() == WmfFunction::SetWindowOrg && record.hasWords(2) &&
                   !originSeen) {
            origin = QPointF(record.word(1), record.word(0));
            originSeen = true;
        } else if (record.kind() == WmfFunction::SetWindowExt && record.hasWords(2) &&
                   record.word(0) != 0 && record.word(1) != 0) {
            // Parameters are stored y before x, so word 1 is the width. A negative extent stays
            // negative in the frame, which makes playback mirror that axis, while the natural size
            // uses its absolute value.
            file.frame = QRectF(origin, QSizeF(record.word(1), record.word(0)));
            file.widthTwips = std::abs(record.word(1)) * twipsPerUnit(mapMode);
            file.heightTwips = std::abs(record.word(0)) * twipsPerUnit(mapMode);
            return true;
        }
    }
    return false;
}

}  // namespace

bool hasWmfSignature(const QByteArray& bytes) {
    const ByteView view(bytes);
    return view.u32(0) == kPlaceableKey || isStandardHeader(view);
}

std::optional<WmfFile> parseWmf(const QByteArray& bytes) {
    const ByteView view(bytes);
    WmfFile file;
    qsizetype headerOffset = 0;
    const bool placeable = view.u32(0) == kPlaceableKey;
    if (placeable) {
        const double left = view.s16(6);
        const double top = view.s16(8);
        const double right = view.s16(10);
        const double bottom = view.s16(12);
        const double unitsPerInch = view.u16(14);
        // Equal edges would leave a zero extent, and the player divides by the extent to get its
        // scale.
        if (!view.has(0, kPlaceableHeaderSize) || unitsPerInch == 0 || left == right ||
            top == bottom) {
            return std::nullopt;
        }
        file.frame = QRectF(QPointF(left, top), QPointF(right, bottom));
        // A frame 1000 units wide at 500 units per inch is 1000 * 1440 / 500 = 2880 twips, or two
        // inches.
        file.widthTwips = std::abs(right - left) * kTwipsPerInch / unitsPerInch;
        file.heightTwips = std::abs(bottom - top) * kTwipsPerInch / unitsPerInch;
        headerOffset = kPlaceableHeaderSize;
    }
    const ByteView header = view.from(headerOffset);
    if (!isStandardHeader(header)) {
        return std::nullopt;
    }
    std::optional<std::vector<WmfRecord>> records =
        splitRecords(header.from(2 * qsizetype{header.u16(2)}));
    if (!records) {
        return std::nullopt;
    }
    file.records = std::move(*records);
    // framePlain searches file.records, so they must be in place by now.
    if (!placeable && !framePlain(file)) {
        return std::nullopt;
    }
    return file;
}

}  // namespace qtdesk
