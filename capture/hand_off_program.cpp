#include "capture/hand_off_program.h"

#include "capture/capture_context.h"
#include "capture/path_file.h"
#include "common/files.h"

namespace capture {

namespace {

constexpr int kTypedPathAttempts = 3;

}  // namespace

std::string readProgramPath(CaptureContext& context, const HandOffProgram& program) {
    if (!common::fileExists(program.readName))
        context.storeFile(program.writeName, formatPathFile(program.defaultCommand));
    const auto content = common::readFile(program.readName);
    const std::string command = content ? parsePathFile(*content) : "";
    return command.empty() ? program.defaultCommand : command;
}

std::optional<StartedProgram> startHandOffProgram(CaptureContext& context,
                                                  const HandOffProgram& program,
                                                  const StartArguments& arguments) {
    platform::Processes& processes = context.desktop().processes();
    std::string commandLine = readProgramPath(context, program);
    int attempts = 0;
    while (true) {
        // Nothing more is started once the program is ending (a box above may have closed it).
        if (context.ending())
            return std::nullopt;
        const auto task = processes.startProgram(commandLine, arguments(commandLine));
        const auto window = task ? processes.activateTask(*task) : std::nullopt;
        // The activation waits for the window with events flowing: the program may end there.
        if (context.ending())
            return std::nullopt;
        if (window)
            return StartedProgram{commandLine, *window};
        if (attempts >= kTypedPathAttempts) {
            context.untitledMessage(program.giveUp);
            return std::nullopt;
        }
        const std::string typed =
            context.desktop().dialogs().inputBox(program.askPath, context.identity().title, "");
        if (typed.empty() || context.ending())
            return std::nullopt;
        ++attempts;
        context.storeFile(program.writeName, formatPathFile(typed));
        commandLine = typed;
    }
}

}  // namespace capture
