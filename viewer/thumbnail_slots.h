#pragma once

#include <string>
#include <vector>

#include "platform/control.h"
#include "platform/events.h"
#include "platform/file_service.h"
#include "viewer/layout.h"
#include "viewer/slot_pictures.h"

namespace viewer {

class ViewerContext;

// How a name box's path is compared with the status line's: as the same file (the exact name
// first, capitals aside only where no file has that exact name), or as the same text.
enum class NameMatch { SameFile, Exact };

// The twenty thumbnail slots and the browser's layout: placing picked files, the name boxes'
// marks, Clear and Reset, and the layout pass that scales the controls to the window and refits
// every filled slot.
class ThumbnailSlots {
  public:
    explicit ThumbnailSlots(ViewerContext& context);

    // Start-up, before the window shows: the controls' places as ratios of the inner area.
    void recordLayout();
    // Start-up, on the maximised window: the frames' rectangles that Clear puts back.
    void recordFrameRects();
    // Run on every size change of the browser.
    void layoutPass();
    const std::vector<LayoutRatios>& layoutRatios() const { return ratios_; }

    // A mouse press on the file list: the list takes the focus, and a selected file is placed.
    void placeOnMouseDown();
    // The release of Left or Right in the file list places the selected file.
    void placeOnKeyUp(const platform::KeyEvent& event);
    // Marks the name boxes that hold the status line's file, or its exact path when told so.
    void HighlightNameBoxes(NameMatch match = NameMatch::SameFile);
    // A name box took the focus: its slot becomes the current one, marked alone, and the status
    // line shows its path.
    void chooseSlot(int slot);
    // The name box given is marked when it holds a path, every other one is not; a name box that
    // loses the focus keeps its mark this way.
    void colourNameBoxes(int marked);
    // "&Clear": stores the settings with the file list's folder, frees every slot and puts the
    // frames back on their start-up rectangles in the maximised window.
    void clearSlots();
    // "&Reset": the next placement goes to slot 0 again; the thumbnails stay.
    void resetSlots();
    // The slots whose name boxes name the file a path stands for: on Linux `photo.bmp` and
    // `Photo.bmp` are two files, so a name in other capitals counts only where no file has the
    // exact name. Asked before a file is renamed or deleted, while the names still resolve.
    std::vector<int> slotsHolding(const std::string& path) const;
    // The slots given take the new path; pictures, frames and colours stay.
    void renameSlots(const std::vector<int>& slots, const std::string& to);
    // The slots given become free; `nextSlot` stays and the name boxes keep their colours.
    void freeSlots(const std::vector<int>& slots);

  private:
    // The file selected in the file list goes into slot `nextSlot`; a key release also marks the
    // name boxes at once.
    void PlaceInNextSlot(bool fromKey);
    // The size the slots hold a picture at: that a window as large as the screen shows it at.
    platform::Files::ShownSize thumbnailSize() const;
    // A slot's picture has been read: its frame is fitted to it and shows it.
    void showThumbnail(int slot, const platform::Picture& picture);
    // Puts a picture into the loader; the loader's outer size then measures it.
    bool loadIntoLoader(platform::Picture picture);
    // The thumbnail fit of a picture measured in the loader, its border included.
    platform::RectTwips fitInLoader(const platform::RectTwips& frame, double widthTwips,
                                    double heightTwips, double rw, double rh) const;
    void fitFrame(platform::Control& frame);
    // The loader's picture fitted into the frame; a file that is no picture leaves the frame
    // empty, on the rectangle it had.
    void showFittedPicture(platform::Control& frame, bool loaded);

    ViewerContext& context_;
    std::vector<LayoutRatios> ratios_;
    // The reference box's place in the form's control order, which the ratios follow.
    std::size_t referenceIndex_ = 0;
    SlotPictures pictures_;
    // Set once start-up has taken the frames' rectangles.
    bool frameRectsRecorded_ = false;
};

}  // namespace viewer
