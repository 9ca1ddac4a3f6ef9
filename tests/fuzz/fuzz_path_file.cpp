// "bitmpath.txt" and "wordpath.txt" are read from whatever lies beside the executable, and
// written with whatever command line the user typed.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "capture/path_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // The command line read is stored and reads back unchanged, quotes and all.
    const std::string commandLine = capture::parsePathFile(bytes);
    if (capture::parsePathFile(capture::formatPathFile(commandLine)) != commandLine)
        __builtin_trap();
    // So does any line typed: the input box gives one line.
    const std::string_view typed = bytes.substr(0, bytes.find('\n'));
    if (capture::parsePathFile(capture::formatPathFile(typed)) != typed)
        __builtin_trap();
    return 0;
}
