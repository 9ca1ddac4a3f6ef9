#include "viewer/file_commands.h"

#include <utility>
#include <vector>

#include "common/file_changes.h"
#include "common/file_move.h"
#include "common/files.h"
#include "platform/common_dialog.h"
#include "platform/printing.h"
#include "viewer/browser_lists.h"
#include "viewer/thumbnail_slots.h"
#include "viewer/viewer_context.h"

namespace viewer {

namespace {

constexpr const char* kNoFile = "No file is selected!";
constexpr const char* kPrintFailed =
    "The form can't be printed.  Please check your printer setting up properly.";

// Names are told apart ignoring case: another file that differs from the new name only in its
// capitals is in the way just as the same name would be. The file's own name in other capitals
// is free.
bool takenIgnoringCase(const std::string& from, const std::string& to) {
    // If "/p/B.BMP" resolves to an existing "/p/b.bmp", that is neither name and so is in the way;
    // renaming "/p/a.bmp" to "/p/A.BMP" resolves to the source itself and is free. A file of
    // exactly the new name gives false here and is left to renameWithoutReplacing.
    const std::string existing = common::resolveName(to);
    return existing != to && existing != from;
}

// A shown path names the file when it is the path itself or stands for the same file: the exact
// name first, other capitals only where no file has the exact name.
bool namesFile(const std::string& shown, const std::string& path, const std::string& file) {
    return !shown.empty() && (shown == path || common::resolveName(shown) == file);
}

}  // namespace

FileCommands::FileCommands(ViewerContext& context, BrowserLists& lists, ThumbnailSlots& slots)
    : context_(context), lists_(lists), slots_(slots) {}

void FileCommands::keyDown(platform::KeyEvent& event) {
    if (!event.handled)
        event.handled = hotKey(event.keyCode);
}

void FileCommands::renameCommand() {
    // As a press of F7 in the window, handled before the menu command returns.
    context_.browser().keyDown(platform::key::kF7, 0);
}

bool FileCommands::hotKey(int keyCode) {
    // Ends the program without a question. commandKey does not claim F4, so the key is still
    // returned as not handled.
    if (keyCode == platform::key::kF4)
        context_.desktop().session().endProgram();
    return commandKey(keyCode, context_.browser().statusLine().caption());
}

bool FileCommands::showKey(int keyCode) {
    // Without a show window the proposal falls back to the status line.
    const ShowWindow* show = context_.showWindow().get();
    return commandKey(
        keyCode, show ? show->nameLabel().caption() : context_.browser().statusLine().caption());
}

bool FileCommands::commandKey(int keyCode, std::string shown) {
    switch (keyCode) {
        case platform::key::kF1:
            ShowHelpContents();
            return true;
        case platform::key::kF7:
            RenameCurrentFile(std::move(shown));
            return true;
        case platform::key::kDelete:
            DeleteCurrentFile();
            return true;
        default:
            return false;
    }
}

std::optional<std::string> FileCommands::currentFile() {
    std::string path = context_.browser().statusLine().caption();
    if (!path.empty())
        return path;
    context_.desktop().dialogs().messageBox(kNoFile, platform::Buttons::Ok,
                                            platform::Icon::Exclamation, context_.identity().title);
    return std::nullopt;
}

// A copy: the show's label, which the proposal comes from, moves on while the dialog is up.
void FileCommands::RenameCurrentFile(std::string proposed) {
    const auto from = currentFile();
    if (!from)
        return;
    platform::CommonDialog dialog(context_.desktop().dialogs());
    dialog.FileName = proposed;
    const auto failure = dialog.ShowSave();
    if (context_.ending())
        return;
    if (failure) {
        report(failure->text);
        return;
    }
    const std::string to = dialog.FileName;
    // A cancelled dialog gives back the name it was given.
    if (to == proposed)
        return;
    const std::string source = common::resolveName(*from);
    // Which slots and label show this file is asked while its old name still resolves.
    const std::vector<int> slots = slots_.slotsHolding(*from);
    ShowWindow* show = context_.showWindow().get();
    const bool labelShowsIt = show && namesFile(show->nameLabel().caption(), *from, source);
    const std::error_code error = takenIgnoringCase(source, to)
                                      ? std::make_error_code(std::errc::file_exists)
                                      : common::moveWithoutReplacing(source, to);
    if (error) {
        report("The file " + *from + " can't be renamed to " + to + ": " + error.message() + ".");
        return;
    }
    BrowserWindow& w = context_.browser();
    if (labelShowsIt)
        show->nameLabel().setCaption(to);
    lists_.refreshFiles(w.fileList().path());
    slots_.renameSlots(slots, to);
    w.statusLine().setCaption(to);
}

void FileCommands::DeleteCurrentFile() {
    const auto path = currentFile();
    if (!path)
        return;
    const platform::Answer answer = context_.desktop().dialogs().messageBox(
        "Do you really want to delete this file, " + *path + ", permanently?",
        platform::Buttons::YesNo, platform::Icon::Question, context_.identity().title);
    if (context_.ending() || answer != platform::Answer::Yes)
        return;
    const std::string file = common::resolveName(*path);
    const std::vector<int> slots = slots_.slotsHolding(*path);
    ShowWindow* show = context_.showWindow().get();
    const bool labelShowsIt = show && namesFile(show->nameLabel().caption(), *path, file);
    if (const std::error_code error = common::deletePermanently(file)) {
        report("The file " + *path + " can't be deleted: " + error.message() + ".");
        return;
    }
    BrowserWindow& w = context_.browser();
    if (labelShowsIt)
        show->pictureFrame().setPicture(nullptr);
    lists_.refreshFiles(w.folderList().path());
    slots_.freeSlots(slots);
    w.statusLine().setCaption("");
    if (labelShowsIt)
        show->nameLabel().setCaption("");
}

void FileCommands::printBrowser() {
    // Named after the current file, else the folder shown.
    BrowserWindow& w = context_.browser();
    const std::string current = w.statusLine().caption();
    if (context_.desktop().printing().printForm(
            w, platform::printJobName(common::kViewerAppTitle,
                                      current.empty() ? w.fileList().path() : current)))
        return;
    context_.desktop().dialogs().messageBox(kPrintFailed, platform::Buttons::Ok,
                                            platform::Icon::None, common::kViewerAppTitle);
}

void FileCommands::ShowHelpContents() {
    context_.desktop().help().showHelp(context_.paths().helpFile, platform::kHelpKey, "CONTENTS");
}

// Callers return straight after this, so nothing else happens once the box has closed.
void FileCommands::report(const std::string& text) {
    context_.desktop().dialogs().messageBox(text, platform::Buttons::Ok,
                                            platform::Icon::Exclamation, context_.identity().title);
}

}  // namespace viewer
