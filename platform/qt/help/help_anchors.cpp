/*
 * Pulls anchor names out of a page's HTML text with a pattern rather than a parser, and matches a
 * keyword against them in document order.
 */
#include "platform/qt/help/help_anchors.h"

#include <QRegularExpression>

namespace qtdesk {

QStringList helpAnchors(const QString& html) {
    // The value may be quoted or bare: name="Intro" and ID=Intro both give Intro.
    static const QRegularExpression anchors(
        QStringLiteral("<a\\s[^>]*(?:name|id)\\s*=\\s*[\"']?([^\"'\\s>]+)"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList names;
    for (auto it = anchors.globalMatch(html); it.hasNext();)
        names << it.next().captured(1);
    return names;
}

QString anchorFor(const QString& html, const QString& keyword) {
    for (const QString& name : helpAnchors(html)) {
        // The first match wins when names differ only in case.
        if (name.compare(keyword, Qt::CaseInsensitive) == 0)
            return name;
    }
    return {};
}

}  // namespace qtdesk
