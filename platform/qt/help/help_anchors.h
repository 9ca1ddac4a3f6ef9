#pragma once

#include <QString>
#include <QStringList>

namespace qtdesk {

// The anchors a help file (HTML) defines, in the file's own spelling.
QStringList helpAnchors(const QString& html);

// The anchor that a keyword names, compared without regard to case; empty when there is none.
QString anchorFor(const QString& html, const QString& keyword);

}  // namespace qtdesk
