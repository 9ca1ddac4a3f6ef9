#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/identity.h"
#include "platform/about_box.h"
#include "platform/desktop.h"
#include "viewer/browser_window.h"
#include "viewer/layout.h"
#include "viewer/setup_dialog.h"
#include "viewer/show_window.h"
#include "viewer/viewer_settings.h"

namespace viewer {

// A frame's rectangle in whole twips, as start-up records it for Clear.
struct SavedRect {
    int height = 0;
    int left = 0;
    int top = 0;
    int width = 0;
    friend bool operator==(const SavedRect&, const SavedRect&) = default;
};

// The viewer program: its windows and its state record, on one desktop.
class ViewerProgram {
  public:
    explicit ViewerProgram(platform::Desktop& desktop);
    ~ViewerProgram();
    ViewerProgram(const ViewerProgram&) = delete;
    ViewerProgram& operator=(const ViewerProgram&) = delete;

    void start();

    void SaveViewerSettings(const std::string& folder);
    void ShowHelpContents();
    void PlaceInNextSlot(bool fromKey);
    void HighlightNameBoxes();
    void openSlotFullScreen(int slot);
    void clearSlots();
    void resetSlots();
    void exitCommand();
    void showAbout();
    // The layout pass, run on every size change of the browser.
    void layoutPass();

    // The lists: each step that cannot be taken leaves the lists where they were.
    bool setDrive(const std::string& mountPoint);
    bool setFolder(const std::string& folder);

    BrowserWindow& browser() const { return *browser_; }
    SetupDialog* setupDialog() const { return setup_.get(); }
    ShowWindow* showWindow() const { return show_.get(); }
    platform::AboutBox* aboutBox() const { return about_.get(); }
    const common::AppIdentity& identity() const { return identity_; }
    const common::ProgramPaths& paths() const { return paths_; }
    const std::vector<LayoutRatios>& layoutRatios() const { return ratios_; }
    // The selected file's full path, or empty when nothing is selected.
    std::string selectedFilePath() const;

    ViewerSettings settings;
    std::array<std::string, BrowserWindow::kSlots> slotPath;
    std::array<SavedRect, BrowserWindow::kSlots> savedFrameRect;
    int nextSlot = 0;
    int currentSlot = 0;
    int showIndex = 0;
    int resumeFlag = 0;
    int loopFlag = 0;

  private:
    void wireBrowser();
    void wireSlots();
    void wireLists();
    void readStartSettings();
    void restoreDefaults(bool inForce);
    void storeFile(const std::string& path, const std::string& content);
    void createSetupDialog();
    void createShowWindow();
    void closeShowWindow();
    void showFullScreen();
    void closing();
    void driveChanged();
    void folderChanged();
    void moveFileSelection(int step);
    // Loads a picture into the loader; the loader's outer size then measures it.
    bool loadIntoLoader(const std::string& path);
    void fitFrame(platform::Control& frame);
    void colourNameBoxes(int marked);
    void recordFrameRects();

    platform::Desktop& desktop_;
    common::AppIdentity identity_;
    common::ProgramPaths paths_;
    // The program's folder as the platform reports it: a "/" only at the root.
    std::string programFolder_;
    std::unique_ptr<BrowserWindow> browser_;
    std::unique_ptr<SetupDialog> setup_;
    std::unique_ptr<ShowWindow> show_;
    std::unique_ptr<platform::AboutBox> about_;
    std::vector<LayoutRatios> ratios_;
    std::vector<std::string> drives_;
    // Each drive remembers its current folder, at first its mount point.
    std::map<std::string, std::string> driveFolders_;
    // The inner area savedFrameRect was taken at.
    double savedFrameArea_ = -1;
    bool writeFailureReported_ = false;
    bool closing_ = false;
    bool showClosed_ = false;
};

}  // namespace viewer
