#pragma once

#include "platform/desktop.h"
#include "viewer/browser_lists.h"
#include "viewer/file_commands.h"
#include "viewer/show_keys.h"
#include "viewer/slideshow.h"
#include "viewer/slideshow_setup.h"
#include "viewer/thumbnail_slots.h"
#include "viewer/viewer_context.h"
#include "viewer/viewer_shell.h"

namespace viewer {

// The viewer program: the context its features share, and one feature per part of the program,
// each holding its own handlers and finding the others here by name.
class ViewerProgram {
  public:
    explicit ViewerProgram(platform::Desktop& desktop);
    ViewerProgram(const ViewerProgram&) = delete;
    ViewerProgram& operator=(const ViewerProgram&) = delete;

    void start() { shell_.start(); }

    ViewerContext& context() { return context_; }
    BrowserLists& browserLists() { return lists_; }
    ThumbnailSlots& thumbnailSlots() { return slots_; }
    Slideshow& slideshow() { return show_; }
    ShowKeys& showKeys() { return showKeys_; }
    SlideshowSetup& slideshowSetup() { return setup_; }
    ViewerShell& viewerShell() { return shell_; }
    FileCommands& fileCommands() { return files_; }

  private:
    // Which feature handles which event of the browser, every one of them in one list.
    void wireBrowser();

    // First: the features hold on to its windows.
    ViewerContext context_;
    BrowserLists lists_;
    ThumbnailSlots slots_;
    Slideshow show_;
    ShowKeys showKeys_;
    SlideshowSetup setup_;
    ViewerShell shell_;
    FileCommands files_;
};

}  // namespace viewer
