/*
 * Reads a help file whole within the size cap and decodes it as UTF-8, giving nothing when the
 * read fails.
 */
#include "platform/qt/help/help_file.h"

#include "common/files.h"
#include "platform/qt/host/conversions.h"

namespace qtdesk {

std::optional<QString> readHelpFile(const QString& path) {
    const auto bytes = common::readFile(ss(path), kLargestHelpFile);
    if (!bytes)
        return std::nullopt;
    return QString::fromUtf8(bytes->data(), static_cast<qsizetype>(bytes->size()));
}

}  // namespace qtdesk
