#pragma once

#include <string>

#include "common/identity.h"
#include "platform/about_box.h"
#include "platform/desktop.h"
#include "platform/loaded.h"
#include "platform/program_files.h"
#include "viewer/browser_window.h"
#include "viewer/setup_dialog.h"
#include "viewer/show_window.h"
#include "viewer/viewer_state.h"

namespace viewer {

// What the viewer's features share: the desktop, who the program is and where its files lie, its
// windows, the files it keeps beside itself and the state record. The browser lives as long as the
// program; the show window, the setup dialog and the about box come and go.
class ViewerContext {
  public:
    explicit ViewerContext(platform::Desktop& desktop);

    platform::Desktop& desktop() const { return desktop_; }
    const common::AppIdentity& identity() const { return identity_; }
    const common::ProgramPaths& paths() const { return paths_; }
    // The program's folder as the platform reports it: it ends with a "/" only at the root.
    const std::string& programFolder() const { return programFolder_; }

    BrowserWindow& browser() { return browser_; }
    platform::Loaded<ShowWindow>& showWindow() { return show_; }
    platform::Loaded<SetupDialog>& setupDialog() { return setup_; }
    platform::Loaded<platform::AboutBox>& aboutBox() { return about_; }

    // Rewrites LUMORA.INI; an unwritable folder is reported once, in a box: the caller checks
    // afterwards whether the program is ending.
    void writeSettings(const ViewerSettings& settings);
    // Writes the settings in force with the given folder as the start folder.
    void SaveViewerSettings(const std::string& folder);
    ViewerState& state() { return state_; }

    // True once the program is ending: code that has just shown a box or let events run stops
    // there.
    bool ending() const { return desktop_.session().ending(); }

  private:
    platform::Desktop& desktop_;
    common::AppIdentity identity_;
    common::ProgramPaths paths_;
    std::string programFolder_;
    platform::ProgramFiles files_;
    ViewerState state_;
    // Declared before the windows that come and go, so that they go first.
    BrowserWindow browser_;
    platform::Loaded<ShowWindow> show_;
    platform::Loaded<SetupDialog> setup_;
    platform::Loaded<platform::AboutBox> about_;
};

}  // namespace viewer
