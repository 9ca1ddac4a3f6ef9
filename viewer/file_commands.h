#pragma once

#include <optional>
#include <string>

#include "platform/events.h"

namespace viewer {

class BrowserLists;
class ThumbnailSlots;
class ViewerContext;

// The browser's file commands and hot keys: rename, delete and print the current file (the path
// in the status line), the help file, and the immediate end. They keep the slots, the status line
// and the show window's label in step with the file system: a command that fails is reported and
// changes nothing, since the file is still where it was.
class FileCommands {
  public:
    FileCommands(ViewerContext& context, BrowserLists& lists, ThumbnailSlots& slots);

    // The browser sees every key before its controls: F1, F4, F7 and Delete are its hot keys.
    void keyDown(platform::KeyEvent& event);
    // "Re&name": as F7 in the browser.
    void renameCommand();
    // F7 and "Re&name": the Save As dialog proposes the path given, the status line's in the
    // browser and the label's in the show; the file renamed is the current file.
    void RenameCurrentFile(std::string proposed);
    // The Delete key and "&Delete", in the browser and in the show window.
    void DeleteCurrentFile();
    // The show window's Delete, F1 and F7; true when the key is one of them.
    bool showKey(int keyCode);
    // "&Print": the browser's inner area as one page.
    void printBrowser();
    // F1 and "Contents": the help file opens on its contents.
    void ShowHelpContents();

  private:
    // True when the key is one of the browser's own.
    bool hotKey(int keyCode);
    // F1, F7 and Delete, wherever pressed: F7 proposes the path the window shows.
    bool commandKey(int keyCode, std::string shown);
    // The current file, or nothing once the user has been told that none is selected.
    std::optional<std::string> currentFile();
    void report(const std::string& text);

    ViewerContext& context_;
    BrowserLists& lists_;
    ThumbnailSlots& slots_;
};

}  // namespace viewer
