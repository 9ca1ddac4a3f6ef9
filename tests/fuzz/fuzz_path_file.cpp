// "bitmpath.txt" is read from whatever lies beside the executable.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "capture/path_file.h"
#include "common/fields.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string commandLine = capture::parsePathFile(bytes);
    // The command line read is stored and reads back unchanged. Exempt is only one that was read
    // unquoted with a double quote inside: the quoted field the file holds cannot keep it.
    if (common::survivesQuoted(commandLine) &&
        capture::parsePathFile(capture::formatPathFile(commandLine)) != commandLine) {
        __builtin_trap();
    }
    return 0;
}
