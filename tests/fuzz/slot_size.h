#pragma once

#include <QSize>
#include <algorithm>
#include <cmath>

#include "viewer/browser_window.h"
#include "viewer/layout.h"

// The size the viewer shows a picture at in a slot of a full-HD screen, as it asks the readers
// for it: the thumbnail fit against the reference box scaled to that screen.
inline QSize fullHdSlotSize(double widthTwips, double heightTwips) {
    constexpr double kTwipsPerPixel = 15;
    constexpr double kReferenceTwips = 255;
    const double rw = kReferenceTwips / viewer::BrowserWindow::kDesignInnerWidth * 1920;
    const double rh = kReferenceTwips / viewer::BrowserWindow::kDesignInnerHeight * 1080;
    const platform::RectTwips fitted =
        viewer::fitThumbnail({}, widthTwips + 2 * kTwipsPerPixel, heightTwips + 2 * kTwipsPerPixel,
                             rw * kTwipsPerPixel, rh * kTwipsPerPixel);
    return QSize(static_cast<int>(std::ceil(fitted.width / kTwipsPerPixel)),
                 static_cast<int>(std::ceil(fitted.height / kTwipsPerPixel)));
}

// The size the full-screen window of a full-HD screen draws a metafile at: the screen, keeping
// the picture's proportions.
inline QSize fullHdScreenSize(double widthTwips, double heightTwips) {
    const QSize natural(std::max(1, static_cast<int>(widthTwips / 15)),
                        std::max(1, static_cast<int>(heightTwips / 15)));
    return natural.scaled(QSize(1920, 1080), Qt::KeepAspectRatio);
}
