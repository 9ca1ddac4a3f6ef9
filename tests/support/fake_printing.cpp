/*
 * Records each print of a form as a page kept for the test, and refuses, recording nothing, while
 * the printer is set not ready.
 */
#include "tests/support/fake_printing.h"

#include "platform/form.h"

namespace fake {

bool FakePrinting::printForm(platform::Form& form, const std::string& jobName) {
    if (!printerReady_)
        return false;
    PrintedPage page{form.name(), nullptr, {}, form.visible(), jobName};
    if (const platform::Control* box = form.find("Picture1")) {
        page.picture = box->picture();
        page.pictureRect = box->rect();
    }
    printed_.push_back(page);
    return true;
}

}  // namespace fake
