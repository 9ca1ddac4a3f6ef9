#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "tests/e2e/support/program_folder.h"
#include "tests/e2e/support/x_session.h"

namespace e2e {

// A test suite on an X server of its own, each test with a fresh program folder. The programs a
// test starts are QProcess objects declared after the folder: destroying one ends its program
// before the folder goes.
class DesktopTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { session_ = std::make_unique<XSession>(); }
    static void TearDownTestSuite() { session_.reset(); }

    ProgramFolder folder;

  private:
    static inline std::unique_ptr<XSession> session_;
};

}  // namespace e2e
