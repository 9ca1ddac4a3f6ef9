#pragma once

#include <QImage>

namespace qtdesk {

// A picture read from a file: its pixels and the size in twips it asks to be shown at.
struct LoadedPicture {
    QImage image;
    double widthTwips = 0;
    double heightTwips = 0;
};

}  // namespace qtdesk
