#include "platform/qt/qt_printing.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>

#include "platform/form.h"
#include "platform/qt/page_printer.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_windows.h"

namespace qtdesk {

QtPrinting::QtPrinting(QtWindows& windows, QtDialogs& dialogs)
    : windows_(windows), dialogs_(dialogs) {}

QtPrinting::~QtPrinting() = default;

QPrinter& QtPrinting::printer() {
    if (!printer_) {
        printer_ =
            std::make_unique<QPrinter>(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    }
    return *printer_;
}

bool QtPrinting::printForm(platform::Form& form, const std::string& jobName) {
    // The page holds the window's inner area as it shows; the menu bar is no part of the form.
    QWidget* widget = windows_.clientOf(form);
    if (!widget)
        return false;
    form.repaint();
    printer().setDocName(QString::fromStdString(jobName));
    return printWidgetPage(printer(), *widget);
}

void QtPrinting::printerSetup() {
    QPrintDialog dialog(&printer());
    dialogs_.run(dialog);
}

}  // namespace qtdesk
