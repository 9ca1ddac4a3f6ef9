/*
 * Takes the viewer through start-up, the about box and the two ways out. Start-up records the
 * layout, shows the window on the program's folder, applies the stored settings and then opens a
 * path given by the caller. Settings that cannot be used are replaced by defaults, which are also
 * written back. A write may show a box and events may close the program, so the steps that do
 * either are followed by a check of `ending()`.
 */
#include "viewer/viewer_shell.h"

#include <algorithm>
#include <filesystem>

#include "common/file_replace.h"
#include "common/files.h"
#include "common/palette.h"
#include "common/text_case.h"
#include "viewer/browser_lists.h"
#include "viewer/slideshow.h"
#include "viewer/slideshow_setup.h"
#include "viewer/thumbnail_slots.h"
#include "viewer/viewer_context.h"
#include "viewer/viewer_icon.h"

namespace viewer {

ViewerShell::ViewerShell(ViewerContext& context, BrowserLists& lists, ThumbnailSlots& slots,
                         Slideshow& slideshow, SlideshowSetup& setup)
    : context_(context), lists_(lists), slots_(slots), slideshow_(slideshow), setup_(setup) {}

void ViewerShell::start(const std::string& openPath) {
    BrowserWindow& w = context_.browser();
    platform::Desktop& desktop = context_.desktop();
    w.setCaption(context_.identity().title);
    // Must precede `show()`: the first resize runs a layout pass, which scales the controls by
    // these ratios.
    slots_.recordLayout();
    // The window opens maximised; this is where it goes when it is restored.
    const platform::RectTwips rect = w.rect();
    // Centres the window by halving the space left over: a screen 28800 twips wide and a window of
    // 12000 give a left edge of 8400.
    w.move((desktop.screen().widthTwips() - rect.width) / 2,
           (desktop.screen().heightTwips() - rect.height) / 2);
    context_.state().setCurrentSlot(0);

    const std::string& programFolder = context_.programFolder();
    lists_.loadDrives();
    lists_.setDrive(lists_.driveOf(programFolder));
    lists_.setFolder(programFolder);
    w.show();
    // Lets the window system deliver the maximised size, so the first layout pass has run
    // before the frames' rectangles are recorded.
    desktop.clock().processEvents();
    if (context_.ending())
        return;
    readStartSettings();
    // Checked again because reading the settings returns early when the program began to end
    // meanwhile.
    if (!openPath.empty() && !context_.ending())
        openNamed(openPath);
}

// Opens a folder, or a file's parent folder with the file selected. The path is made absolute and
// its dots are folded first, so `/home/a/../b/x.bmp` is looked up as `/home/b/x.bmp`.
void ViewerShell::openNamed(const std::string& path) {
    std::error_code error;
    const std::filesystem::path named = std::filesystem::absolute(path, error).lexically_normal();
    if (error)
        return;
    const std::string resolved = common::resolveName(named.string());
    // Decides how far the condition below gets: it sets the drive, then the folder, and tests
    // `namesFolder` last, so a named folder is opened before the function returns.
    const bool namesFolder = common::isFolder(resolved);
    const std::string folder =
        namesFolder ? resolved : std::filesystem::path(resolved).parent_path().string();
    // A path that is not there leaves the lists at the folder of the settings.
    if (!common::isFolder(folder) || !lists_.setDrive(lists_.driveOf(folder)) ||
        !lists_.setFolder(folder) || namesFolder)
        return;
    platform::Control& files = context_.browser().fileList();
    const std::string name = std::filesystem::path(resolved).filename().string();
    // Read after the folder has changed, so these are the new folder's entries. The name must
    // match exactly; a file the list does not show leaves the selection alone.
    const auto& entries = files.entries();
    const auto found = std::find(entries.begin(), entries.end(), name);
    if (found != entries.end())
        files.setListIndex(static_cast<int>(found - entries.begin()));
}

void ViewerShell::readStartSettings() {
    ViewerState& state = context_.state();
    const std::string& settingsFile = context_.paths().settingsFile;
    // What a crash during a save of the settings left behind.
    const std::string settingsName = std::filesystem::path(settingsFile).filename().string();
    // The predicate accepts only the settings file's own name, in any capitals.
    common::removeStaleTemporaries(context_.programFolder(), [&](std::string_view target) {
        return common::equalIgnoringCase(target, settingsName);
    });
    // An unreadable file and an unparsable one end the same way: `3,3,1` has three of the five
    // fields, parses to nothing and brings in the defaults.
    const auto content = common::readFile(settingsFile);
    if (const auto read = content ? parseViewerSettings(*content) : std::nullopt) {
        state.setSettings(*read);
    } else {
        restoreDefaults(true);
        if (context_.ending())
            return;
    }

    const std::string folder = common::resolveName(state.settings().startFolder);
    // A start folder that cannot be opened discards the other stored values too: an interval of 5
    // goes back to 3. The drive may already have changed when the folder fails, so both are set
    // again.
    if (!common::isFolder(folder) || !lists_.setDrive(lists_.driveOf(folder)) ||
        !lists_.setFolder(folder)) {
        restoreDefaults(true);
        if (context_.ending())
            return;
        lists_.setDrive(lists_.driveOf(context_.programFolder()));
        lists_.setFolder(context_.programFolder());
    }

    // From here on, layout passes on the maximised window record the rectangles anew.
    slots_.recordFrameRects();

    setup_.dialog().intervalBox().setText(formatInterval(state.settings().intervalSeconds));

    // Here the defaults go to the file only. With `5,20,1` stored, the interval of 5 and loop mode
    // 1 stay in force and just the colour becomes 3. This has to happen before the palette lookup
    // below.
    if (!validColourIndex(state.settings().colourIndex)) {
        restoreDefaults(false);
        if (context_.ending())
            return;
        // Keeping an index the palette does not have would only fail again at every use.
        ViewerSettings corrected = state.settings();
        corrected.colourIndex = defaultViewerSettings(context_.programFolder()).colourIndex;
        state.setSettings(std::move(corrected));
    }
    const common::Rgb colour = common::paletteColour(state.settings().colourIndex);
    setup_.dialog().swatch().setBackColor(colour);

    slideshow_.window().setIntervalSeconds(state.settings().intervalSeconds);

    context_.browser().setBackColor(colour);
}

// Writes the defaults, and with `inForce` also makes them the current settings. The state is set
// before the write, so they apply even when the write fails.
void ViewerShell::restoreDefaults(bool inForce) {
    const ViewerSettings defaults = defaultViewerSettings(context_.programFolder());
    if (inForce)
        context_.state().setSettings(defaults);
    context_.writeSettings(defaults);
}

void ViewerShell::showAbout() {
    context_.aboutBox().load(context_.desktop(), context_.identity(), viewerIcon()).show();
}

// Saves the settings with the folder now open as the next start folder; `closing()` itself writes
// nothing.
void ViewerShell::exitCommand() {
    context_.SaveViewerSettings(context_.browser().fileList().path());
    // The program may have begun to end while a failed write was reported; it ends that way.
    if (context_.ending())
        return;
    context_.desktop().session().endProgram();
}

// The windows that come and go are unloaded before the browser, and the session quits last.
void ViewerShell::closing() {
    context_.showWindow().unload();
    context_.setupDialog().unload();
    context_.aboutBox().unload();
    context_.browser().unload();
    context_.desktop().session().quit();
}

}  // namespace viewer
