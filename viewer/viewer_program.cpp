#include "viewer/viewer_program.h"

#include <cmath>
#include <limits>

#include "common/files.h"
#include "common/palette.h"
#include "platform/mounts.h"
#include "viewer/viewer_icon.h"

namespace viewer {

namespace {

int roundToInt16(double value) {
    const double rounded = std::round(value);
    if (rounded < std::numeric_limits<std::int16_t>::min())
        return std::numeric_limits<std::int16_t>::min();
    if (rounded > std::numeric_limits<std::int16_t>::max())
        return std::numeric_limits<std::int16_t>::max();
    return static_cast<int>(rounded);
}

}  // namespace

ViewerProgram::ViewerProgram(platform::Desktop& desktop)
    : desktop_(desktop), browser_(std::make_unique<BrowserWindow>(desktop)) {
    wireBrowser();
    wireSlots();
    wireLists();
}

ViewerProgram::~ViewerProgram() = default;

void ViewerProgram::wireBrowser() {
    BrowserWindow& w = *browser_;
    w.onResize = [this] { layoutPass(); };
    w.onClose = [this](platform::CloseReason) { closing(); };
    w.menu("mnuReset").onClick = [this] { resetSlots(); };
    w.menu("mnuClear").onClick = [this] { clearSlots(); };
    w.menu("HelpContents").onClick = [this] { ShowHelpContents(); };
    w.menu("HelpAbout").onClick = [this] { showAbout(); };
    w.menu("mnuExit").onClick = [this] { exitCommand(); };
}

void ViewerProgram::start() {
    identity_ = common::identityFor(common::kViewerProduct).value();
    BrowserWindow& w = *browser_;
    w.setCaption(identity_.title);
    // Not shown yet: the ratios describe the design.
    const bool measured = w.clientWidth() > 0 && w.clientHeight() > 0;
    ratios_ = recordLayout(w, measured ? w.clientWidth() : BrowserWindow::kDesignInnerWidth,
                           measured ? w.clientHeight() : BrowserWindow::kDesignInnerHeight);
    // The window opens maximised; this is where it goes when it is restored.
    const platform::RectTwips rect = w.rect();
    w.move((desktop_.screen().widthTwips() - rect.width) / 2,
           (desktop_.screen().heightTwips() - rect.height) / 2);
    currentSlot = 0;

    programFolder_ = desktop_.session().executableFolder();
    if (programFolder_.size() > 1 && programFolder_.back() == '/')
        programFolder_.pop_back();
    drives_ = desktop_.files().mountPoints();
    w.driveList().setEntries(drives_);
    setDrive(platform::mountPointOf(programFolder_, drives_));
    setFolder(programFolder_);
    w.show();
    // Lets the window system deliver the maximised size, so the first layout pass has run
    // before the frames' rectangles are recorded.
    desktop_.clock().processEvents();
    paths_ = common::computePaths(desktop_.session().executableFolder(), identity_);

    readStartSettings();
}

void ViewerProgram::readStartSettings() {
    BrowserWindow& w = *browser_;
    const auto content = common::readFile(paths_.settingsFile);
    if (const auto read = content ? parseViewerSettings(*content) : std::nullopt) {
        settings = *read;
    } else {
        restoreDefaults(true);
    }

    const std::string folder = common::resolveName(settings.startFolder);
    if (!common::isFolder(folder) || !setDrive(platform::mountPointOf(folder, drives_)) ||
        !setFolder(folder)) {
        restoreDefaults(true);
        setDrive(platform::mountPointOf(programFolder_, drives_));
        setFolder(programFolder_);
    }

    recordFrameRects();

    createSetupDialog();
    setup_->intervalBox().setText(formatInterval(settings.intervalSeconds));

    if (!validColourIndex(settings.colourIndex)) {
        restoreDefaults(false);
        // Keeping an index the palette does not have would only fail again at every use.
        settings.colourIndex = defaultViewerSettings(programFolder_).colourIndex;
    }
    setup_->swatch().setBackColor(common::paletteColour(settings.colourIndex));

    createShowWindow();
    show_->showTimer().setInterval(intervalMilliseconds(settings.intervalSeconds));

    w.setBackColor(common::paletteColour(settings.colourIndex));
}

void ViewerProgram::recordFrameRects() {
    const BrowserWindow& w = *browser_;
    for (int i = 0; i < BrowserWindow::kSlots; ++i) {
        const platform::RectTwips r = w.frame(i).rect();
        savedFrameRect[i] = {roundToInt16(r.height), roundToInt16(r.left), roundToInt16(r.top),
                             roundToInt16(r.width)};
    }
    savedFrameArea_ = w.clientWidth() * w.clientHeight();
}

void ViewerProgram::restoreDefaults(bool inForce) {
    const ViewerSettings defaults = defaultViewerSettings(programFolder_);
    storeFile(paths_.settingsFile, formatViewerSettings(defaults));
    if (inForce)
        settings = defaults;
}

void ViewerProgram::SaveViewerSettings(const std::string& folder) {
    ViewerSettings stored = settings;
    stored.startFolder = folder;
    storeFile(paths_.settingsFile, formatViewerSettings(stored));
}

void ViewerProgram::storeFile(const std::string& path, const std::string& content) {
    if (common::replaceFile(path, content) || writeFailureReported_)
        return;
    writeFailureReported_ = true;
    desktop_.dialogs().messageBox(
        "Lumora cannot write its settings in the folder " + paths_.programFolder +
            ". It goes on with the settings it has, but changes will not be kept.",
        platform::Buttons::Ok, platform::Icon::Exclamation, identity_.title);
}

void ViewerProgram::createSetupDialog() {
    if (!setup_)
        setup_ = std::make_unique<SetupDialog>(desktop_, identity_, paths_.settingsFile, settings);
}

void ViewerProgram::createShowWindow() {
    // A closed show window was only hidden, inside its own click; it is made anew here.
    if (showClosed_) {
        show_.reset();
        showClosed_ = false;
    }
    if (show_)
        return;
    show_ = std::make_unique<ShowWindow>(desktop_, identity_, settings);
    // A click on the picture or on the background brings the browser back.
    show_->pictureFrame().onClick = [this] { closeShowWindow(); };
    show_->onMouseUp = [this](const platform::MouseEvent&) { closeShowWindow(); };
}

void ViewerProgram::closeShowWindow() {
    show_->showTimer().setEnabled(false);
    resumeFlag = 0;
    HighlightNameBoxes();
    browser_->show();
    show_->hide();
    showClosed_ = true;
}

void ViewerProgram::ShowHelpContents() {
    desktop_.help().showHelp(paths_.helpFile, platform::kHelpKey, "CONTENTS");
}

void ViewerProgram::showAbout() {
    about_ = std::make_unique<platform::AboutBox>(desktop_, identity_, viewerIcon());
    about_->show();
}

void ViewerProgram::exitCommand() {
    SaveViewerSettings(browser_->fileList().path());
    desktop_.session().endProgram();
}

void ViewerProgram::closing() {
    if (closing_)
        return;
    closing_ = true;
    show_.reset();
    setup_.reset();
    about_.reset();
    browser_->hide();
    desktop_.session().quit();
}

void ViewerProgram::layoutPass() {
    BrowserWindow& w = *browser_;
    const double width = w.clientWidth();
    const double height = w.clientHeight();
    applyLayout(w, ratios_, width, height);
    // A window manager maximises the window when it gets round to it, often after start-up has
    // taken the frames' rectangles at a smaller size; the maximised window is the largest.
    if (savedFrameArea_ >= 0 && w.windowState() == platform::WindowState::Maximized &&
        width * height > savedFrameArea_) {
        recordFrameRects();
    }
    // A minimised window has no inner area to fit thumbnails to.
    if (width <= 0 || height <= 0)
        return;
    for (int i = 0; i < BrowserWindow::kSlots; ++i) {
        if (slotPath[i].size() <= 1)
            continue;
        platform::Control& frame = w.frame(i);
        if (loadIntoLoader(slotPath[i])) {
            fitFrame(frame);
            frame.setPicture(w.loader().picture());
        } else {
            frame.setPicture(nullptr);
        }
    }
}

bool ViewerProgram::loadIntoLoader(const std::string& path) {
    platform::Picture picture = desktop_.files().loadPicture(common::resolveName(path));
    if (!picture)
        return false;
    browser_->loader().setPicture(std::move(picture));
    return true;
}

void ViewerProgram::fitFrame(platform::Control& frame) {
    const BrowserWindow& w = *browser_;
    // The loader's thin border, one pixel on each side, is part of the measured size.
    const double borderX = 2 * desktop_.screen().twipsPerPixelX();
    const double borderY = 2 * desktop_.screen().twipsPerPixelY();
    const platform::RectTwips loader = w.loader().rect();
    const platform::RectTwips reference = w.referenceBox().rect();
    frame.setRect(fitThumbnail(frame.rect(), loader.width + borderX, loader.height + borderY,
                               reference.width, reference.height));
}

}  // namespace viewer
