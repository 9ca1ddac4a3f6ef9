#pragma once

class QPrinter;
class QWidget;

namespace qtdesk {

// Prints the widget as it looks on the screen, scaled to fit and centred, as one page.
bool printWidgetPage(QPrinter& printer, QWidget& widget);

// True when the printer can take a job: a PDF file, or a printer the print system knows.
bool printerUsable(const QPrinter& printer);

}  // namespace qtdesk
