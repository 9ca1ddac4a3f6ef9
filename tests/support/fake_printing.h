#pragma once

#include <string>
#include <vector>

#include "platform/geometry.h"
#include "platform/picture.h"
#include "platform/printing.h"

namespace fake {

// One page printed from a form, as the form looked when it was printed.
struct PrintedPage {
    std::string form;
    platform::Picture picture;  // the picture of the form's "Picture1", if it has one
    platform::RectTwips pictureRect;
    bool formVisible = false;
    std::string jobName;
};

class FakePrinting : public platform::Printing {
  public:
    void setPrinterReady(bool ready) { printerReady_ = ready; }
    const std::vector<PrintedPage>& printed() const { return printed_; }
    int printerSetups() const { return printerSetups_; }

    void printerSetup() override { ++printerSetups_; }
    bool printForm(platform::Form& form, const std::string& jobName) override;

  private:
    bool printerReady_ = true;
    int printerSetups_ = 0;
    std::vector<PrintedPage> printed_;
};

}  // namespace fake
