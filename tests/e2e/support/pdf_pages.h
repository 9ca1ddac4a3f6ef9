#pragma once

#include <QImage>
#include <QRect>
#include <QString>

namespace e2e {

// The first page of a PDF file as pixels at that resolution, rendered by pdftoppm
// (poppler-utils); a null image when it cannot be rendered.
QImage renderPdfPage(const QString& pdf, int dpi);

// The box of everything on a page that is not white; empty for a blank page.
QRect inkBox(const QImage& page);

}  // namespace e2e
