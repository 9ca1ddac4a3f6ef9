#include "capture/continuous_capture.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "capture/capture_context.h"

namespace capture {

namespace {

constexpr const char* kIntervalPrompt = "Enter the time interval between each sampling in second.";
constexpr const char* kIntervalRefused = "Please enter a number of seconds from 0.1 to 86400.";
constexpr const char* kIdleCaption = "Continuously Capture";
constexpr const char* kRunningCaption = "Stop Capture";
constexpr double kShortestSeconds = 0.1;
constexpr double kLongestSeconds = 86400;

// The interval an answer gives, in whole milliseconds; nothing for an answer that is not a
// plain decimal number of seconds in the accepted range.
std::optional<int> intervalMilliseconds(const std::string& answer) {
    const std::size_t first = answer.find_first_not_of(' ');
    const std::size_t last = answer.find_last_not_of(' ');
    // A blank answer has to leave here, because both positions are npos and give no usable
    // pointers.
    if (first == std::string::npos)
        return std::nullopt;
    const char* begin = answer.data() + first;
    const char* end = answer.data() + last + 1;
    double seconds = 0;
    // The fixed format reads no exponent: "1e3" stops at the "e", short of end, and is refused.
    // "0,5" stops at the comma in the same way.
    const auto [stop, error] = std::from_chars(begin, end, seconds, std::chars_format::fixed);
    // NaN fails both comparisons and so is refused with the rest.
    if (error != std::errc() || stop != end ||
        !(seconds >= kShortestSeconds && seconds <= kLongestSeconds)) {
        return std::nullopt;
    }
    // Rounds instead of truncating, so 0.25 gives 250. The longest interval gives 86,400,000,
    // which fits a 32-bit int.
    return static_cast<int>(std::lround(seconds * 1000));
}

}  // namespace

ContinuousCapture::ContinuousCapture(CaptureContext& context) : context_(context) {}

bool ContinuousCapture::running() const {
    return context_.mainWindow().continuousTimer().enabled();
}

void ContinuousCapture::press() {
    if (running()) {
        stop();
        return;
    }
    start();
}

void ContinuousCapture::stop() {
    MainWindow& main = context_.mainWindow();
    main.continuousTimer().setEnabled(false);
    main.continuousButton().setCaption(kIdleCaption);
    context_.state().setTickQueued(false);
}

void ContinuousCapture::start() {
    // A refused answer comes back in the box, so the user can mend it.
    std::string answer = "1";
    std::optional<int> interval;
    while (!interval) {
        answer = context_.desktop().dialogs().inputBox(kIntervalPrompt, context_.identity().title,
                                                       answer);
        // An empty answer gives up with nothing changed, since the window and timer are set only
        // after the loop.
        if (context_.ending() || answer.empty())
            return;
        interval = intervalMilliseconds(answer);
        if (!interval) {
            context_.message(kIntervalRefused, platform::Buttons::Ok, platform::Icon::Exclamation);
            if (context_.ending())
                return;
        }
    }
    MainWindow& main = context_.mainWindow();
    main.setWindowState(platform::WindowState::Minimized);
    main.continuousTimer().setInterval(*interval);
    main.continuousTimer().setEnabled(true);
    // Selects saving, so that ticks write their pictures to files; stop() does not put the earlier
    // choice back.
    main.settingControl(kOutSave).setValue(1);
    main.continuousButton().setCaption(kRunningCaption);
}

void ContinuousCapture::followMode() {
    MainWindow& main = context_.mainWindow();
    main.continuousButton().setEnabled(main.captureMode() != CaptureMode::DraggedArea);
}

}  // namespace capture
