#include "capture/capture_context.h"

#include <utility>

#include "common/files.h"

namespace capture {

CaptureContext::CaptureContext(platform::Desktop& desktop, MainWindow& main)
    : desktop_(desktop), main_(main) {}

void CaptureContext::setIdentity(common::AppIdentity identity, common::ProgramPaths paths) {
    identity_ = std::move(identity);
    paths_ = std::move(paths);
}

bool CaptureContext::ending() const {
    return state_.closing() || desktop_.session().ending();
}

bool CaptureContext::wait(double seconds) {
    return desktop_.clock().wait(seconds) && !ending();
}

platform::Answer CaptureContext::message(const std::string& text, platform::Buttons buttons,
                                         platform::Icon icon) {
    return desktop_.dialogs().messageBox(text, buttons, icon, identity_.title);
}

void CaptureContext::untitledMessage(const std::string& text) {
    desktop_.dialogs().messageBox(text, platform::Buttons::Ok, platform::Icon::None,
                                  common::kCaptureAppTitle);
}

void CaptureContext::storeFile(const std::string& path, const std::string& content) {
    if (common::replaceFile(path, content) || writeFailureReported_)
        return;
    writeFailureReported_ = true;
    message("Grabbit cannot write its settings in the folder " + paths_.programFolder +
                ". It goes on with the settings it has, but changes will not be kept.",
            platform::Buttons::Ok, platform::Icon::Exclamation);
}

}  // namespace capture
