#include "capture/graphic_program.h"

#include "capture/capture_context.h"
#include "capture/hand_off_program.h"

namespace capture {

namespace {

constexpr const char* kDefaultGraphicProgram = "/usr/bin/kolourpaint";

}  // namespace

GraphicProgram::GraphicProgram(CaptureContext& context) : context_(context) {}

void GraphicProgram::SendToGraphicProgram() {
    const auto busy = context_.state().holdClipboard();
    const std::string& folder = context_.paths().programFolder;
    // Read as "bitmpath.txt", written as "Bitmpath.txt": the same file, whatever its case.
    const HandOffProgram graphicProgram{
        folder + "/bitmpath.txt",
        folder + "/Bitmpath.txt",
        kDefaultGraphicProgram,
        std::string("Please type in the correct graphic application path. Example: ") +
            kDefaultGraphicProgram,
        "The graphic program cannot be started. Please contact your system administrator for "
        "the correct path of the graphic application.",
    };
    if (!startHandOffProgram(context_, graphicProgram))
        return;
    // The program pastes the clipboard; a key that cannot be sent ends the hand-off quietly.
    context_.desktop().clock().processEvents();
    if (context_.ending())
        return;
    context_.desktop().processes().sendKeys("^v");
    context_.desktop().clock().processEvents();
}

}  // namespace capture
