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

// The viewer program: the context its features share and one feature per concern, each made with
// the few others it calls. The root makes them and says which feature handles each event of the
// browser; the windows that come and go are wired by the feature that loads them.
class ViewerProgram {
  public:
    explicit ViewerProgram(platform::Desktop& desktop);
    ViewerProgram(const ViewerProgram&) = delete;
    ViewerProgram& operator=(const ViewerProgram&) = delete;

    // A folder or a file named on the command line opens there.
    void start(const std::string& openPath = {}) { shell_.start(openPath); }

    ViewerContext& context() { return context_; }
    BrowserLists& browserLists() { return lists_; }
    ThumbnailSlots& thumbnailSlots() { return slots_; }
    Slideshow& slideshow() { return show_; }

  private:
    // Which feature handles which event of the browser, every one of them in one list.
    void wireBrowser();

    // First: the features hold on to its windows. Each feature comes after those it is given.
    ViewerContext context_;
    BrowserLists lists_;
    ThumbnailSlots slots_;
    Slideshow show_;
    SlideshowSetup setup_;
    FileCommands files_;
    ShowKeys showKeys_;
    ViewerShell shell_;
};

}  // namespace viewer
