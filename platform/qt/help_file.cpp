/*
 * Reads help text under a size cap and finds the anchor for a keyword in it, working on the HTML
 * as plain text.
 */
#include "platform/qt/help_file.h"

#include <QRegularExpression>

#include "common/files.h"
#include "platform/qt/conversions.h"

namespace qtdesk {

std::optional<QString> readHelpFile(const QString& path) {
    const auto bytes = common::readFile(ss(path), kLargestHelpFile);
    if (!bytes)
        return std::nullopt;
    return QString::fromUtf8(bytes->data(), static_cast<qsizetype>(bytes->size()));
}

QString helpAnchor(const QString& html, const QString& keyword) {
    // Static, so the pattern is compiled once and shared by later calls.
    static const QRegularExpression anchors(
        QStringLiteral("<a\\s[^>]*(?:name|id)\\s*=\\s*[\"']?([^\"'\\s>]+)"),
        QRegularExpression::CaseInsensitiveOption);
    // Stops at the first match: keyword "intro" against anchors Setup and Intro returns "Intro",
    // the spelling that scrolling needs.
    for (auto it = anchors.globalMatch(html); it.hasNext();) {
        const QString name = it.next().captured(1);
        if (name.compare(keyword, Qt::CaseInsensitive) == 0)
            return name;
    }
    return {};
}

}  // namespace qtdesk
