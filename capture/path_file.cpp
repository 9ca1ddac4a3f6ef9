#include "capture/path_file.h"

#include <vector>

#include "common/fields.h"
#include "common/files.h"

namespace capture {

std::string parsePathFile(std::string_view content) {
    const std::vector<std::string> lines = common::splitLines(content);
    if (lines.empty())
        return "";
    const std::string_view line = common::trimBlanks(lines.front());
    // Written with no escape inside, as the file always was: the outer quotes frame the text.
    if (line.size() >= 2 && line.front() == '"' && line.back() == '"')
        return std::string(line.substr(1, line.size() - 2));
    return common::firstField(lines.front());
}

std::string formatPathFile(std::string_view commandLine) {
    return common::quoted(commandLine.substr(0, commandLine.find('\n'))) + common::kCrLf;
}

}  // namespace capture
