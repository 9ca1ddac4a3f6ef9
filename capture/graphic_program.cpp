#include "capture/graphic_program.h"

#include "capture/capture_program.h"
#include "capture/path_file.h"
#include "common/files.h"

namespace capture {

namespace {

constexpr const char* kDefaultGraphicProgram = "/usr/bin/kolourpaint";
constexpr int kTypedPathAttempts = 3;

}  // namespace

GraphicProgram::GraphicProgram(CaptureProgram& root) : context_(root.context()) {}

void GraphicProgram::SendToGraphicProgram() {
    const auto busy = context_.state().holdClipboard();
    platform::Processes& processes = context_.desktop().processes();
    // Read as "bitmpath.txt", written as "Bitmpath.txt": the same file, whatever its case.
    const std::string folder = context_.paths().programFolder;
    const std::string readName = folder + "/bitmpath.txt";
    const std::string writeName = folder + "/Bitmpath.txt";
    // An empty file, or one without a path, names no program: it counts as unreadable, as a
    // missing one does, and is written anew with the default.
    const auto readPath = [&] {
        const auto content = common::readFile(readName);
        return content ? parsePathFile(*content) : std::string();
    };
    std::string graphicProgramPath = readPath();
    if (graphicProgramPath.empty()) {
        context_.storeFile(writeName, formatPathFile(kDefaultGraphicProgram));
        graphicProgramPath = readPath();
    }
    if (graphicProgramPath.empty())
        graphicProgramPath = kDefaultGraphicProgram;
    int attempts = 0;
    while (true) {
        // Nothing more is started once the program is ending (a box above may have closed it).
        if (context_.ending())
            return;
        const auto task = processes.startProgram(graphicProgramPath);
        const bool active = task && processes.activateTask(*task);
        // The activation waits for the window with events flowing: the program may end there.
        if (context_.ending())
            return;
        if (active)
            break;
        if (attempts >= kTypedPathAttempts) {
            context_.untitledMessage(
                "The graphic program cannot be started. Please contact your system "
                "administrator for the correct path of the graphic application.");
            return;
        }
        const std::string typed = context_.desktop().dialogs().inputBox(
            std::string("Please type in the correct graphic application path. Example: ") +
                kDefaultGraphicProgram,
            context_.identity().title, "");
        if (typed.empty() || context_.ending())
            return;
        ++attempts;
        context_.storeFile(writeName, formatPathFile(typed));
        graphicProgramPath = typed;
    }
    // The program pastes the clipboard; a key that cannot be sent ends the hand-off quietly.
    context_.desktop().clock().processEvents();
    if (context_.ending())
        return;
    processes.sendKeys("^v");
    context_.desktop().clock().processEvents();
}

}  // namespace capture
