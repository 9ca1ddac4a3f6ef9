#pragma once

#include <QByteArray>
#include <QRectF>
#include <optional>
#include <vector>

#include "platform/qt/pictures/wmf_records.h"

namespace qtdesk {

// A metafile split into its records, with what decides its natural size.
struct WmfFile {
    // The logical rectangle the picture covers, which playback maps onto the whole image.
    QRectF frame;
    double widthTwips = 0;
    double heightTwips = 0;
    std::vector<WmfRecord> records;
};

bool hasWmfSignature(const QByteArray& bytes);

// Nothing for a damaged file: a bad header, a record shorter than its own header or running past
// the end, more than kMaxMetafileRecords records, or no frame to size the picture by.
std::optional<WmfFile> parseWmf(const QByteArray& bytes);

}  // namespace qtdesk
