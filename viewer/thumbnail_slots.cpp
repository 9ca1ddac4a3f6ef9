#include "viewer/thumbnail_slots.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "common/files.h"
#include "common/palette.h"
#include "viewer/folder_lists.h"
#include "viewer/viewer_context.h"

namespace viewer {

namespace {

const common::Rgb kMarked = common::paletteColour(common::kLightYellowIndex);
const common::Rgb kUnmarked = common::paletteColour(common::kBrightWhiteIndex);

// Limits the value before the cast, so an oversized coordinate ends at the edge of the 16-bit
// range instead of wrapping: 40000 gives 32767, -40000 gives -32768. Halves round away from zero,
// 12.5 to 13.
int roundToInt16(double value) {
    const double rounded = std::round(value);
    if (rounded < std::numeric_limits<std::int16_t>::min())
        return std::numeric_limits<std::int16_t>::min();
    if (rounded > std::numeric_limits<std::int16_t>::max())
        return std::numeric_limits<std::int16_t>::max();
    return static_cast<int>(rounded);
}

}  // namespace

ThumbnailSlots::ThumbnailSlots(ViewerContext& context)
    : context_(context),
      pictures_(context.desktop().files(), [this](int slot, const platform::Picture& picture) {
          showThumbnail(slot, picture);
      }) {}

void ThumbnailSlots::recordLayout() {
    const BrowserWindow& w = context_.browser();
    // Not shown yet: the ratios describe the design.
    const bool measured = w.clientWidth() > 0 && w.clientHeight() > 0;
    // The qualifier is needed: inside this method the plain name would find the member function,
    // not the free function that measures the controls.
    ratios_ = viewer::recordLayout(w, measured ? w.clientWidth() : BrowserWindow::kDesignInnerWidth,
                                   measured ? w.clientHeight() : BrowserWindow::kDesignInnerHeight);
    // The position of the reference box among the controls serves as its index into ratios_, so
    // the order of the controls must not change after this.
    const auto& controls = w.controls();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (controls[i].get() == &w.referenceBox())
            referenceIndex_ = i;
    }
}

void ThumbnailSlots::recordFrameRects() {
    const BrowserWindow& w = context_.browser();
    for (int i = 0; i < BrowserWindow::kSlots; ++i) {
        const platform::RectTwips r = w.frame(i).rect();
        // The values go in as height, left, top, width. Swapping two of them would still compile
        // and would misplace the frames when Clear restores them.
        context_.state().setSavedFrameRect(i, {roundToInt16(r.height), roundToInt16(r.left),
                                               roundToInt16(r.top), roundToInt16(r.width)});
    }
    frameRectsRecorded_ = true;
}

void ThumbnailSlots::layoutPass() {
    BrowserWindow& w = context_.browser();
    const double width = w.clientWidth();
    const double height = w.clientHeight();
    applyLayout(w, ratios_, width, height);
    // A window manager maximises the window when it gets round to it, and may change the
    // maximised size later (a panel that comes or goes): the rectangles follow the last
    // maximised size. A restore that reports the size before the state records a size that is
    // not maximised; Clear maximises the window again, and that pass records it anew.
    if (frameRectsRecorded_ && w.windowState() == platform::WindowState::Maximized)
        recordFrameRects();
    // A minimised window has no inner area to fit thumbnails to.
    if (width <= 0 || height <= 0)
        return;
    // A slot whose picture is still being read is fitted when it comes.
    for (int i = 0; i < BrowserWindow::kSlots; ++i) {
        const std::string& path = context_.state().slotPath(i);
        if (path.size() <= 1)
            continue;
        if (const auto picture = pictures_.current(i, path, thumbnailSize()))
            showFittedPicture(w.frame(i), loadIntoLoader(*picture));
    }
}

void ThumbnailSlots::placeOnMouseDown() {
    platform::Control& list = context_.browser().fileList();
    list.setFocus();
    if (list.listIndex() >= 0)
        PlaceInNextSlot(false);
}

void ThumbnailSlots::placeOnKeyUp(const platform::KeyEvent& event) {
    if (isPlacingKey(event.keyCode) && context_.browser().fileList().listIndex() >= 0)
        PlaceInNextSlot(true);
}

void ThumbnailSlots::PlaceInNextSlot(bool fromKey) {
    BrowserWindow& w = context_.browser();
    ViewerState& state = context_.state();
    const std::string path = selectedFilePath(w.fileList());
    w.statusLine().setCaption(path);
    // The slot is known before the file is read, as the slot keeps what was read for it.
    if (state.nextSlot() > BrowserWindow::kSlots - 1)
        state.setNextSlot(0);
    const int slot = state.nextSlot();
    // The frame stays empty until its picture has been read.
    showFittedPicture(w.frame(slot), false);
    pictures_.read(slot, path, thumbnailSize());
    state.setSlotPath(slot, path);
    w.nameBox(slot).setText(path);
    if (fromKey)
        HighlightNameBoxes();
    state.setNextSlot(slot + 1);
}

void ThumbnailSlots::HighlightNameBoxes(NameMatch match) {
    BrowserWindow& w = context_.browser();
    const std::string& status = w.statusLine().caption();
    const std::string file = match == NameMatch::SameFile ? common::resolveName(status) : status;
    for (int i = 0; i < BrowserWindow::kSlots; ++i) {
        platform::Control& box = w.nameBox(i);
        const bool same =
            box.text() == status || (match == NameMatch::SameFile && !box.text().empty() &&
                                     common::resolveName(box.text()) == file);
        if (!same)
            box.setBackColor(kUnmarked);
        else if (!box.text().empty())
            box.setBackColor(kMarked);
    }
}

void ThumbnailSlots::clearSlots() {
    BrowserWindow& w = context_.browser();
    context_.SaveViewerSettings(w.fileList().path());
    if (context_.ending())
        return;
    for (int i = 0; i < BrowserWindow::kSlots; ++i) {
        w.frame(i).setPicture(nullptr);
        pictures_.forget(i);
        context_.state().setSlotPath(i, "");
        w.nameBox(i).setText("");
        w.statusLine().setCaption("");
        w.nameBox(i).setBackColor(kUnmarked);
    }
    context_.state().setShowIndex(0);
    context_.state().setNextSlot(0);
    if (w.windowState() != platform::WindowState::Maximized) {
        w.setWindowState(platform::WindowState::Maximized);
        // The resize of the maximised window runs its layout pass before the frames go back.
        context_.desktop().clock().processEvents();
        if (context_.ending())
            return;
    }
    for (int i = 0; i < BrowserWindow::kSlots; ++i) {
        const SavedRect& r = context_.state().savedFrameRect(i);
        w.frame(i).move(r.left, r.top, r.width, r.height);
    }
}

// The thumbnails stay where they are: the next picture placed replaces slot 0, and the timed show
// begins at the first file.
void ThumbnailSlots::resetSlots() {
    context_.state().setNextSlot(0);
    context_.state().setShowIndex(0);
}

std::vector<int> ThumbnailSlots::slotsHolding(const std::string& path) const {
    const BrowserWindow& w = context_.browser();
    const std::string file = common::resolveName(path);
    std::vector<int> holding;
    for (int i = 0; i < BrowserWindow::kSlots; ++i) {
        const std::string& shown = w.nameBox(i).text();
        if (!shown.empty() && (shown == path || common::resolveName(shown) == file))
            holding.push_back(i);
    }
    return holding;
}

void ThumbnailSlots::renameSlots(const std::vector<int>& slots, const std::string& to) {
    BrowserWindow& w = context_.browser();
    for (const int i : slots) {
        w.nameBox(i).setText(to);
        context_.state().setSlotPath(i, to);
    }
}

void ThumbnailSlots::freeSlots(const std::vector<int>& slots) {
    BrowserWindow& w = context_.browser();
    for (const int i : slots) {
        w.frame(i).setPicture(nullptr);
        pictures_.forget(i);
        w.nameBox(i).setText("");
        context_.state().setSlotPath(i, "");
    }
}

void ThumbnailSlots::chooseSlot(int slot) {
    colourNameBoxes(slot);
    context_.state().setCurrentSlot(slot);
    context_.browser().statusLine().setCaption(context_.state().slotPath(slot));
}

void ThumbnailSlots::colourNameBoxes(int marked) {
    BrowserWindow& w = context_.browser();
    for (int i = 0; i < BrowserWindow::kSlots; ++i)
        w.nameBox(i).setBackColor(kUnmarked);
    // An empty box stays unmarked, so focusing a free slot leaves no box marked.
    platform::Control& box = w.nameBox(marked);
    if (!box.text().empty())
        box.setBackColor(kMarked);
}

// A window never lays its slots out larger than the screen allows, so a thumbnail read at that
// size serves every later layout pass; a smaller window shrinks it as it draws. The size is worked
// out where the picture is read, from what is measured here.
platform::Files::ShownSize ThumbnailSlots::thumbnailSize() const {
    const BrowserWindow& w = context_.browser();
    platform::Screen& screen = context_.desktop().screen();
    const LayoutRatios reference =
        referenceIndex_ < ratios_.size() ? ratios_[referenceIndex_] : LayoutRatios{};
    const double boxWidth = reference.widthRatio * std::max(w.clientWidth(), screen.widthTwips());
    const double boxHeight =
        reference.heightRatio * std::max(w.clientHeight(), screen.heightTwips());
    const double twipsX = screen.twipsPerPixelX();
    const double twipsY = screen.twipsPerPixelY();
    return [boxWidth, boxHeight, twipsX, twipsY](double widthTwips, double heightTwips) {
        // The loader's thin border, one pixel on each side, is part of the measured size.
        const platform::RectTwips fitted = fitThumbnail(
            {}, widthTwips + 2 * twipsX, heightTwips + 2 * twipsY, boxWidth, boxHeight);
        return platform::PixelSize{static_cast<int>(std::ceil(fitted.width / twipsX)),
                                   static_cast<int>(std::ceil(fitted.height / twipsY))};
    };
}

void ThumbnailSlots::showThumbnail(int slot, const platform::Picture& picture) {
    showFittedPicture(context_.browser().frame(slot), loadIntoLoader(picture));
}

bool ThumbnailSlots::loadIntoLoader(platform::Picture picture) {
    // On null the loader keeps its earlier picture, so the result has to be checked before the
    // loader is used.
    if (!picture)
        return false;
    context_.browser().loader().setPicture(std::move(picture));
    return true;
}

platform::RectTwips ThumbnailSlots::fitInLoader(const platform::RectTwips& frame, double widthTwips,
                                                double heightTwips, double rw, double rh) const {
    platform::Screen& screen = context_.desktop().screen();
    // The loader's thin border, one pixel on each side, is part of the measured size.
    return fitThumbnail(frame, widthTwips + 2 * screen.twipsPerPixelX(),
                        heightTwips + 2 * screen.twipsPerPixelY(), rw, rh);
}

void ThumbnailSlots::fitFrame(platform::Control& frame) {
    const BrowserWindow& w = context_.browser();
    // The measurements come from the loader control itself, so the picture must have been put
    // there first.
    const platform::RectTwips loader = w.loader().rect();
    const platform::RectTwips reference = w.referenceBox().rect();
    frame.setRect(
        fitInLoader(frame.rect(), loader.width, loader.height, reference.width, reference.height));
}

void ThumbnailSlots::showFittedPicture(platform::Control& frame, bool loaded) {
    // A failed load clears the frame but leaves its size, and returns before the loader is read,
    // which may still hold another slot's picture.
    if (!loaded) {
        frame.setPicture(nullptr);
        return;
    }
    fitFrame(frame);
    frame.setPicture(context_.browser().loader().picture());
}

}  // namespace viewer
