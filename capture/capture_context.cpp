#include "capture/capture_context.h"

#include <utility>

#include "capture/capture_settings.h"

namespace capture {

CaptureContext::CaptureContext(platform::Desktop& desktop, MainWindow& main)
    : desktop_(desktop), main_(main), files_(desktop.dialogs(), "Grabbit") {}

void CaptureContext::setIdentity(common::AppIdentity identity, common::ProgramPaths paths) {
    identity_ = std::move(identity);
    paths_ = std::move(paths);
    // The members are read here, because both arguments have been moved from by now.
    files_.setPlace(paths_.programFolder, identity_.title);
}

bool CaptureContext::ending() const {
    return state_.closing() || desktop_.session().ending();
}

bool CaptureContext::wait(double seconds) {
    // Events flow during the wait, so ending is tested after it.
    return desktop_.clock().wait(seconds) && !ending();
}

platform::Answer CaptureContext::message(const std::string& text, platform::Buttons buttons,
                                         platform::Icon icon) {
    return desktop_.dialogs().messageBox(text, buttons, icon, identity_.title);
}

void CaptureContext::SaveCaptureSettings() {
    CaptureSettings settings{state_.bitmapBase(), state_.textFile(), {}};
    for (int i = 0; i < kValueCount; ++i) {
        const auto value = static_cast<SettingsValue>(i);
        settings.values[i] = main_.settingControl(value).value() == 1 ? 1 : 0;
    }
    storeFile(paths_.settingsFile, formatCaptureSettings(settings));
}

void CaptureContext::untitledMessage(const std::string& text) {
    desktop_.dialogs().messageBox(text, platform::Buttons::Ok, platform::Icon::None,
                                  common::kCaptureAppTitle);
}

}  // namespace capture
