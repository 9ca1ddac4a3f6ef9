#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <string>

namespace qtdesk {

// Targets of another program's clipboard this program reads, most wanted first.
const QList<QByteArray>& clipboardTextTargets();
const QList<QByteArray>& clipboardPictureTargets();

// The text as another program gave it for the target: UTF-8, with bytes that are no UTF-8 (or
// no Latin-1 for STRING) replaced, and the terminating NULs some programs send dropped.
std::string clipboardText(const QByteArray& target, const QByteArray& bytes);
// The picture those bytes hold; null when they hold none this program can read.
QImage clipboardPicture(const QByteArray& bytes);
// The size the picture in those bytes declares, read from its header alone; an invalid size when
// they hold none.
QSize clipboardPictureSize(const QByteArray& bytes);

// A Windows bitmap file of the image: 32 bits per pixel, rows from the top, as Qt keeps them.
QByteArray bmpFileBytes(const QImage& image);

}  // namespace qtdesk
