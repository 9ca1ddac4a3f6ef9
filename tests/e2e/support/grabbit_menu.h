#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <string>

#include "capture/main_window.h"
#include "tests/e2e/support/form_pixels.h"

namespace e2e {

// Chooses an item of the Utilities menu of grabbit's main window, which the window's own
// definition places.
inline void chooseUtilitiesItem(const QString& main, const std::string& item) {
    const FormModel<capture::MainWindow> model;
    EXPECT_TRUE(chooseFromFirstMenu(main, model.form(), item)) << "the Utilities menu did not open";
}

}  // namespace e2e
