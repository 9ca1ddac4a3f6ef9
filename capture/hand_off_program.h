#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/processes.h"

namespace capture {

class CaptureContext;

// A program that the capture program starts and then feeds through keys and the clipboard: the
// path file beside the program that holds its command line, and what the user is asked and
// told when it cannot be started.
struct HandOffProgram {
    std::string readName;        // the path file, as it is read
    std::string writeName;       // and as it is written: the same file, whatever the case
    std::string defaultCommand;  // written when the file is missing
    std::string askPath;         // the prompt for a corrected command line
    std::string giveUp;          // the message after the last correction failed too
};

// The command line in the path file. A missing file is written with the default first; a file
// that is empty or cannot be read gives the default, and is left as it is.
std::string readProgramPath(CaptureContext& context, const HandOffProgram& program);

// A started program: the command line that started it, and the window it brought to the front,
// which is a dialog when the program shows only one (it asks something first).
struct StartedProgram {
    std::string commandLine;
    platform::ProgramWindow window;
};

// The arguments a command line is started with after its own.
using StartArguments = std::function<std::vector<std::string>(const std::string& commandLine)>;

// Starts the program without a shell, the arguments after its command line, and brings its
// window to the front. When the start fails, the user may type up to three corrections, each
// stored in the path file before it is tried. Nothing when it did not start, the user gave up,
// or the program began to end meanwhile.
std::optional<StartedProgram> startHandOffProgram(
    CaptureContext& context, const HandOffProgram& program,
    const StartArguments& arguments = [](const std::string&) {
        return std::vector<std::string>{};
    });

}  // namespace capture
