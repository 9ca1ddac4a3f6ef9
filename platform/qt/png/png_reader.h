#pragma once

#include <QByteArrayView>
#include <QImage>

namespace qtdesk::png {

// True when the bytes begin as a PNG does.
bool isPng(QByteArrayView bytes);

// The picture a PNG holds, its pixels as Qt's own reader gives them; null when the bytes hold no
// sound PNG or one larger than Qt's readers allocate. The common kinds (8 bits a channel, colour
// with or without alpha, not interlaced) are read here, into ARGB32 (what pictures are kept in
// further on) whether they have alpha or not; the others by libspng.
QImage readPng(QByteArrayView bytes);

}  // namespace qtdesk::png
