#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>

#include "platform/form.h"
#include "platform/qt/page_printer.h"
#include "platform/qt/qt_desktop.h"

namespace qtdesk {

namespace {

// One printer for the whole program: made on first use with the system's default printer, and
// changed only by the printer dialog.
QPrinter& programPrinter(std::unique_ptr<QPrinter>& printer) {
    if (!printer) {
        printer =
            std::make_unique<QPrinter>(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    }
    return *printer;
}

}  // namespace

bool QtDesktop::printForm(platform::Form& form) {
    QWidget* widget = widgetOf(form);
    if (!widget)
        return false;
    form.repaint();
    return printWidgetPage(programPrinter(printer_), *widget);
}

void QtDesktop::printerSetup() {
    QPrintDialog dialog(&programPrinter(printer_));
    dialog.exec();
}

}  // namespace qtdesk
