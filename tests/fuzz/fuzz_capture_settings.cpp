// The capture program's settings readers take whatever bytes lie beside the executable.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "capture/capture_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (const auto settings = capture::parseCaptureSettings(bytes)) {
        // What was read can always be written back and read again.
        if (!capture::parseCaptureSettings(capture::formatCaptureSettings(*settings))) {
            __builtin_trap();
        }
    }
    if (const auto flag = capture::parseHelpFlag(bytes)) {
        if (capture::parseHelpFlag(capture::formatHelpFlag(*flag)) != flag)
            __builtin_trap();
    }
    return 0;
}
