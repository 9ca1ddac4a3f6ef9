#pragma once

#include <QByteArrayView>
#include <QImage>

namespace qtdesk::png {

// Every kind of PNG, read by libspng: 16 bits a channel into 16, the others into 8, with the
// transparency a tRNS chunk gives applied. Null when libspng cannot read it.
QImage readWithSpng(QByteArrayView bytes, bool opaque);

}  // namespace qtdesk::png
