#pragma once

#include <QImage>
#include <QSize>
#include <functional>

namespace qtdesk {

// A picture read from a file: its pixels and the size in twips it asks to be shown at.
struct LoadedPicture {
    QImage image;
    double widthTwips = 0;
    double heightTwips = 0;
};

// The size in pixels a picture will be shown at, given its natural size in twips. A reader asks
// once it knows that size, and decodes no more pixels than are shown; without it a picture is
// read whole.
using ShownSize = std::function<QSize(double widthTwips, double heightTwips)>;

}  // namespace qtdesk
