#pragma once

#include <QByteArray>
#include <QImage>

namespace qtdesk::png {

// A PNG of the image made for speed: 8 bits a channel, alpha only where the image has it, each
// row filtered against the one above (Up), compressed whole at libdeflate's fastest level, or
// stored as it is where a sample of the rows shows that they do not compress. Empty for a null
// image.
QByteArray writePng(const QImage& image);

}  // namespace qtdesk::png
