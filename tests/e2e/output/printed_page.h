#pragma once

#include <QApplication>
#include <QImage>
#include <QPrinter>
#include <QTemporaryDir>
#include <QWidget>

#include "platform/qt/page_printer.h"
#include "platform/qt/qt_desktop.h"
#include "tests/e2e/support/pdf_pages.h"
#include "tests/e2e/support/x_session.h"

namespace e2e {

// The real desktop on an X server of its own, for a test that prints a program's window.
class PrintingDesktop {
  public:
    explicit PrintingDesktop(const char* name) : name_(name) {}

    QApplication& app() { return app_; }
    qtdesk::QtDesktop& desktop() { return desktop_; }

  private:
    XSession session_{1280, 1024};
    bool onX11_ = qputenv("QT_QPA_PLATFORM", "xcb");
    QByteArray name_;
    int argc_ = 1;
    char* argv_[2] = {name_.data(), nullptr};
    QApplication app_{argc_, argv_};
    qtdesk::QtDesktop desktop_{app_};
};

// The widget printed as one page on a PDF printer, as the program prints it, and the page read
// back as pixels at 60 dots an inch; a null image when any step failed.
inline QImage printedPage(QWidget& widget) {
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("page.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    if (!qtdesk::printWidgetPage(printer, widget))
        return {};
    return renderPdfPage(pdf, 60);
}

}  // namespace e2e
