#pragma once

#include <memory>

#include "platform/printing.h"

class QPrinter;

namespace qtdesk {

class QtDialogs;
class QtWindows;

// One printer for the whole program: made on first use with the system's default printer, and
// changed only by the printer dialog.
class QtPrinting : public platform::Printing {
  public:
    QtPrinting(QtWindows& windows, QtDialogs& dialogs);
    ~QtPrinting() override;

    void printerSetup() override;
    bool printForm(platform::Form& form, const std::string& jobName) override;

  private:
    QPrinter& printer();

    QtWindows& windows_;
    QtDialogs& dialogs_;
    std::unique_ptr<QPrinter> printer_;
};

}  // namespace qtdesk
