// "bitmpath.txt" is read from whatever lies beside the executable.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "capture/path_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string commandLine = capture::parsePathFile(bytes);
    // A command line without quotes is stored and read back unchanged.
    if (commandLine.find('"') == std::string::npos &&
        capture::parsePathFile(capture::formatPathFile(commandLine)) != commandLine) {
        __builtin_trap();
    }
    return 0;
}
