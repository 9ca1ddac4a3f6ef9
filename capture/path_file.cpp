#include "capture/path_file.h"

#include "common/fields.h"
#include "common/files.h"

namespace capture {

std::string parsePathFile(std::string_view content) {
    const std::vector<std::string> lines = common::splitLines(content);
    if (lines.empty())
        return "";
    return common::firstField(lines.front());
}

std::string formatPathFile(std::string_view commandLine) {
    return common::quoted(commandLine) + common::kCrLf;
}

}  // namespace capture
