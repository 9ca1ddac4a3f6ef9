/*
 * Prints a widget on one page through a painter whose single scale maps widget pixels to the page.
 */
#include "platform/qt/page_printer.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>
#include <algorithm>

namespace qtdesk {

bool printerUsable(const QPrinter& printer) {
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return !printer.outputFileName().isEmpty();
    return printer.isValid() && !printer.printerName().isEmpty() &&
           !QPrinterInfo::printerInfo(printer.printerName()).isNull();
}

bool printWidgetPage(QPrinter& printer, QWidget& widget) {
    // An empty widget would make the scale divide by zero.
    if (!printerUsable(printer) || widget.width() <= 0 || widget.height() <= 0)
        return false;
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QRect page = painter.viewport();
    // The smaller ratio keeps the proportions: a 500 by 500 widget on a 2000 by 3000 page has
    // ratios 4 and 6, so it is scaled by 4 with 500 left above and below.
    const double scale = std::min(static_cast<double>(page.width()) / widget.width(),
                                  static_cast<double>(page.height()) / widget.height());
    // Moved before scaling, so the margins count in page units.
    painter.translate((page.width() - widget.width() * scale) / 2,
                      (page.height() - widget.height() * scale) / 2);
    painter.scale(scale, scale);
    widget.render(&painter, QPoint(), QRegion(),
                  QWidget::DrawWindowBackground | QWidget::DrawChildren);
    return painter.end();
}

}  // namespace qtdesk
