#include "capture/startup_shutdown.h"

#include "capture/bitmap_engine.h"
#include "capture/capture_context.h"
#include "capture/capture_trigger.h"
#include "capture/last_capture_viewers.h"
#include "capture/options_panel.h"
#include "capture/stale_temporaries.h"
#include "capture/text_capture.h"
#include "common/files.h"
#include "common/record_file.h"

namespace capture {

using platform::Answer;
using platform::Buttons;

namespace {

constexpr const char* kClosingNotice = "Grabbit will no longer send output to the printer or file.";
constexpr const char* kExitQuestion =
    "If you press \"Yes\" Grabbit will no longer send output to the printer or file.  If you "
    "press \"No\" Grabbit will capture and send output to the printer.";

}  // namespace

StartupShutdown::StartupShutdown(CaptureContext& context, BitmapEngine& bitmaps,
                                 CaptureTrigger& trigger, LastCaptureViewers& viewers,
                                 OptionsPanel& optionsPanel)
    : context_(context),
      bitmaps_(bitmaps),
      trigger_(trigger),
      viewers_(viewers),
      optionsPanel_(optionsPanel) {}

bool StartupShutdown::start() {
    CaptureState& state = context_.state();
    platform::Desktop& desktop = context_.desktop();
    MainWindow& main = context_.mainWindow();
    state.setExitConfirmed(false);
    if (desktop.session().previousInstance("grabbit"))
        return false;
    desktop.session().setShutdownHandler([this] { platformShutdown(); });
    main.setTopmost(true);
    state.setCaptureRect(CaptureRect{});
    const common::AppIdentity identity = common::identityFor(common::kCaptureProduct).value();
    context_.setIdentity(identity,
                         common::computePaths(desktop.session().executableFolder(), identity));
    readHelpFlag();
    LoadCaptureSettings();
    // One grabbit runs at a time, and no save is under way here: the temporaries there are, a
    // crash left behind.
    removeStaleTemporaries(context_.paths(), state.bitmapBase());
    // Nor an append: the record it left unfinished at the text file's end goes.
    common::cutUnfinishedAppend(appendNoteFile(context_.paths().programFolder));
    const platform::RectTwips rect = main.rect();
    main.move((desktop.screen().widthTwips() - rect.width) / 2,
              (desktop.screen().heightTwips() - rect.height) / 2);
    main.setCaption(identity.title);
    main.show();
    main.repaint();
    started_ = true;
    if (shutdownPending_) {
        main.closeRequested(platform::CloseReason::System);
        return true;
    }
    trigger_.startupFinished();
    return true;
}

void StartupShutdown::platformShutdown() {
    // Before the settings are read the panel holds the design options: closing then would store
    // them over the user's. The start-up goes on (its boxes no longer wait) and closes at its end.
    if (!started_) {
        shutdownPending_ = true;
        return;
    }
    context_.mainWindow().closeRequested(platform::CloseReason::System);
}

void StartupShutdown::readHelpFlag() {
    const std::string& file = context_.paths().helpFlagFile;
    const auto content = common::readFile(file);
    const auto value = content ? parseHelpFlag(*content) : std::nullopt;
    if (value) {
        context_.state().setShowOnlineHelp(*value);
    } else {
        context_.state().setShowOnlineHelp(1);
        context_.storeFile(file, formatHelpFlag(1));
    }
    if (context_.state().showOnlineHelp() == 0) {
        context_.mainWindow().onlineHelpItem().setChecked(false);
    } else if (context_.state().showOnlineHelp() == 1) {
        optionsPanel_.ShowStartupHelp();
    }
}

void StartupShutdown::writeHelpFlag() {
    context_.storeFile(context_.paths().helpFlagFile,
                       formatHelpFlag(context_.state().showOnlineHelp()));
}

void StartupShutdown::LoadCaptureSettings() {
    const common::ProgramPaths& paths = context_.paths();
    const auto content = common::readFile(paths.settingsFile);
    auto settings = content ? parseCaptureSettings(*content) : std::nullopt;
    if (!settings) {
        settings = defaultCaptureSettings(paths.programFolder);
        context_.storeFile(paths.settingsFile, formatCaptureSettings(*settings));
    }
    context_.state().setBitmapBase(settings->bitmapBase);
    context_.state().setTextFile(settings->textFile);
    applySettingValues(*settings);
}

void StartupShutdown::applySettingValues(const CaptureSettings& settings) {
    MainWindow& main = context_.mainWindow();
    for (int i = 0; i < kValueCount; ++i)
        main.settingControl(static_cast<SettingsValue>(i)).setValue(0);
    // In the file's order: when several options are 1, the last of them stays selected.
    for (int i = 0; i < kValueCount; ++i) {
        if (settings.values[i] == 1)
            main.settingControl(static_cast<SettingsValue>(i)).setValue(1);
    }
}

void StartupShutdown::exitCommand() {
    writeHelpFlag();
    const Answer answer = context_.message(kExitQuestion, Buttons::YesNo);
    if (context_.ending() || answer != Answer::Yes)
        return;
    context_.state().setExitConfirmed(true);
    closing(platform::CloseReason::User);
}

void StartupShutdown::closing(platform::CloseReason reason) {
    CaptureState& state = context_.state();
    if (state.closing())
        return;
    // From here on every trigger is ignored, and code that comes back from a wait or a box
    // stops: the notice says that nothing more is sent.
    state.beginClosing();
    // Continuous capture ends here, not with the program: no tick falls behind the notice.
    context_.mainWindow().continuousTimer().setEnabled(false);
    writeHelpFlag();
    // When the platform shuts down nobody is left to answer a box: the notice would hold the
    // settings back until the session kills the program.
    if (!state.exitConfirmed() && reason != platform::CloseReason::System)
        context_.message(kClosingNotice, Buttons::Ok);
    bitmaps_.ReleaseBmp(bitmaps_.lastCaptureRecord());
    context_.SaveCaptureSettings();
    CloseAllWindows();
}

void StartupShutdown::CloseAllWindows() {
    viewers_.closeViewers();
    optionsPanel_.closeWindows();
    bitmaps_.closeResizeWindow();
    context_.mainWindow().unload();
    context_.desktop().session().quit();
}

}  // namespace capture
