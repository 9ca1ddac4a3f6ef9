// The capture program's settings readers take whatever bytes lie beside the executable, and its
// writer whatever paths the name dialogs were given.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "capture/capture_settings.h"
#include "common/fields.h"

namespace {

// Every path that the reader gives back can be written so that it reads back the same.
void rereadsWhatWasRead(std::string_view bytes) {
    if (const auto settings = capture::parseCaptureSettings(bytes)) {
        if (capture::parseCaptureSettings(capture::formatCaptureSettings(*settings)) != settings)
            __builtin_trap();
    }
    if (const auto flag = capture::parseHelpFlag(bytes)) {
        if (capture::parseHelpFlag(capture::formatHelpFlag(*flag)) != flag)
            __builtin_trap();
    }
}

// A line ends at a line break, so the file keeps at most what comes before the first one. That
// part must read back unchanged, unless neither the bare nor the quoted form holds it: those
// paths alone are exempt.
bool pathKept(std::string_view written, std::string_view read) {
    written = written.substr(0, written.find('\n'));
    if (!common::survivesUnquoted(written) && !common::survivesQuoted(written))
        return true;
    return written == read;
}

// Any two paths and any eight 16-bit values: the file always reads back, with every value.
void rereadsWhatWasChosen(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    capture::CaptureSettings settings;
    settings.bitmapBase = input.ConsumeRandomLengthString();
    settings.textFile = input.ConsumeRandomLengthString();
    for (int& value : settings.values)
        value = input.ConsumeIntegral<std::int16_t>();
    const auto again = capture::parseCaptureSettings(capture::formatCaptureSettings(settings));
    if (!again || again->values != settings.values ||
        !pathKept(settings.bitmapBase, again->bitmapBase) ||
        !pathKept(settings.textFile, again->textFile)) {
        __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    rereadsWhatWasRead(std::string_view(reinterpret_cast<const char*>(data), size));
    rereadsWhatWasChosen(data, size);
    return 0;
}
