#pragma once

#include <array>
#include <string>

#include "viewer/browser_window.h"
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

// The viewer's state record, alive for the whole run and shared by the browser and the show: the
// settings in force, the slot table's paths, the frames' maximised rectangles, and the positions
// of the slots and of the show. A slot number outside 0 to 19 throws std::out_of_range.
class ViewerState {
  public:
    const ViewerSettings& settings() const { return settings_; }
    // The settings in force, changed in place by the setup dialog and the show.
    ViewerSettings& settings() { return settings_; }
    void setSettings(ViewerSettings settings);

    // The full path of the picture in a slot; empty while the slot is free.
    const std::string& slotPath(int slot) const;
    void setSlotPath(int slot, std::string path);
    const SavedRect& savedFrameRect(int slot) const;
    void setSavedFrameRect(int slot, const SavedRect& rect);

    // The slot the next picked file fills; 20 once slot 19 was the last filled, so that the next
    // placement wraps to 0.
    int nextSlot() const { return nextSlot_; }
    void setNextSlot(int slot) { nextSlot_ = slot; }
    // The slot last chosen by a click on its frame or the focus on its name box; the show starts
    // from it.
    int currentSlot() const { return currentSlot_; }
    void setCurrentSlot(int slot) { currentSlot_ = slot; }
    // The slideshow position: the index in the file list of the next picture the show loads.
    int showIndex() const { return showIndex_; }
    void setShowIndex(int index) { showIndex_ = index; }
    // Set while a timed show runs or has been resumed.
    bool resumeFlag() const { return resumeFlag_; }
    void setResumeFlag(bool on) { resumeFlag_ = on; }
    // Set when the show goes on with the first file after the last.
    bool loopFlag() const { return loopFlag_; }
    void setLoopFlag(bool on) { loopFlag_ = on; }

  private:
    ViewerSettings settings_;
    std::array<std::string, BrowserWindow::kSlots> slotPath_;
    std::array<SavedRect, BrowserWindow::kSlots> savedFrameRect_;
    int nextSlot_ = 0;
    int currentSlot_ = 0;
    int showIndex_ = 0;
    bool resumeFlag_ = false;
    bool loopFlag_ = false;
};

}  // namespace viewer
