/*
 * Renders a PDF page to an image through an external program and measures the printed area on such
 * an image.
 */
#include "tests/e2e/support/pdf_pages.h"

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include "tests/e2e/support/form_pixels.h"

namespace e2e {

QImage renderPdfPage(const QString& pdf, int dpi) {
    const QFileInfo file(pdf);
    // pdftoppm appends .png to this stem itself, so page.pdf becomes page.png in the same folder.
    const QString stem = file.dir().filePath(file.completeBaseName());
    if (QProcess::execute(QStringLiteral("pdftoppm"),
                          {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                           QStringLiteral("-singlefile"), pdf, stem}) != 0) {
        return {};
    }
    return QImage(stem + QStringLiteral(".png"));
}

QRect inkBox(const QImage& page) {
    QRect ink;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            // Faint smoothing at edges passes as white: a grey of 216 is ignored, 215 counts as
            // ink.
            if (!nearColour(page.pixelColor(x, y), Qt::white, 40))
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

}  // namespace e2e
