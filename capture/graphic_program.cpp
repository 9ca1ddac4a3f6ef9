#include "capture/capture_program.h"
#include "capture/path_file.h"
#include "common/files.h"

namespace capture {

namespace {

constexpr const char* kDefaultGraphicProgram = "/usr/bin/kolourpaint";
constexpr int kTypedPathAttempts = 3;

// clipboardBusy is set for the whole hand-off and cleared on every way out of it.
class BusyFlag {
  public:
    explicit BusyFlag(int& flag) : flag_(flag) { flag_ = 1; }
    ~BusyFlag() { flag_ = 0; }
    BusyFlag(const BusyFlag&) = delete;
    BusyFlag& operator=(const BusyFlag&) = delete;

  private:
    int& flag_;
};

}  // namespace

void CaptureProgram::SendToGraphicProgram() {
    const BusyFlag busy(clipboardBusy);
    // Read as "bitmpath.txt", written as "Bitmpath.txt": the same file, whatever its case.
    const std::string readName = paths_.programFolder + "/bitmpath.txt";
    const std::string writeName = paths_.programFolder + "/Bitmpath.txt";
    auto content = common::readFile(readName);
    if (!content) {
        storeFile(writeName, formatPathFile(kDefaultGraphicProgram));
        content = common::readFile(readName);
    }
    std::string graphicProgramPath = content ? parsePathFile(*content) : kDefaultGraphicProgram;
    int attempts = 0;
    while (true) {
        const auto task = desktop_.processes().startProgram(graphicProgramPath);
        if (task && desktop_.processes().activateTask(*task))
            break;
        if (attempts >= kTypedPathAttempts) {
            untitledMessage(
                "The graphic program cannot be started. Please contact your system "
                "administrator for the correct path of the graphic application.");
            return;
        }
        const std::string typed = desktop_.dialogs().inputBox(
            std::string("Please type in the correct graphic application path. Example: ") +
                kDefaultGraphicProgram,
            identity_.title, "");
        if (typed.empty())
            return;
        ++attempts;
        storeFile(writeName, formatPathFile(typed));
        graphicProgramPath = typed;
    }
    desktop_.clock().processEvents();
    // The program pastes the clipboard; a key that cannot be sent ends the hand-off quietly.
    desktop_.processes().sendKeys("^v");
    desktop_.clock().processEvents();
}

}  // namespace capture
