// The viewer's settings reader takes whatever bytes lie beside the executable.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/fields.h"
#include "viewer/viewer_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto settings = viewer::parseViewerSettings(bytes);
    if (!settings)
        return 0;
    // What was read is written back and reads again the same, every field. Exempt is only the
    // folder of a file that held it unquoted with a double quote inside: the quoted field the
    // writer uses cannot hold that character.
    const auto again = viewer::parseViewerSettings(viewer::formatViewerSettings(*settings));
    if (!again)
        __builtin_trap();
    viewer::ViewerSettings expected = *settings;
    if (!common::survivesQuoted(expected.startFolder))
        expected.startFolder = again->startFolder;
    if (*again != expected)
        __builtin_trap();
    viewer::intervalMilliseconds(settings->intervalSeconds);
    return 0;
}
