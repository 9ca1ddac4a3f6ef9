#pragma once

#include <QImage>
#include <QPoint>
#include <QSize>
#include <functional>

namespace qtdesk {

// A picture read from a file: its pixels and the size in twips it asks to be shown at.
struct LoadedPicture {
    QImage image;
    double widthTwips = 0;
    double heightTwips = 0;
    // Where the image lies in the whole picture, when it is a part of it.
    QPoint offset;
};

// The size in pixels a picture will be shown at, given its natural size in twips. A reader asks
// once it knows that size, and decodes no more pixels than are shown; without it a picture is
// read whole.
using ShownSize = std::function<QSize(double widthTwips, double heightTwips)>;

}  // namespace qtdesk
