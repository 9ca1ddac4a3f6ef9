/*
 * Opens no help but keeps each request, with its file, command and keyword, in the order of the
 * calls for a test to read.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/help.h"

namespace fake {

struct ShownHelp {
    std::string file;
    int command;
    std::string keyword;
};

class FakeHelp : public platform::Help {
  public:
    const std::vector<ShownHelp>& helps() const { return helps_; }
    void showHelp(const std::string& file, int command, const std::string& keyword) override {
        helps_.push_back({file, command, keyword});
    }

  private:
    std::vector<ShownHelp> helps_;
};

}  // namespace fake
