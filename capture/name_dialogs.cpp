/*
 * Asks the user for the capture text file and the bitmap base name, and keeps the capture state,
 * the panel controls and the settings file in step with the answer. Both commands first re-read
 * the settings file, fall back to written defaults when that or the dialog fails, and save the
 * settings once a choice stands. The failure prompts lead into the same commands. A box or dialog
 * can also return because the program is ending, so ending() is tested after each one before more
 * state is changed.
 */
#include "capture/name_dialogs.h"

#include "capture/bitmap_series.h"
#include "capture/capture_context.h"
#include "common/files.h"

namespace capture {

namespace {

constexpr const char* kDialogTitle = "Save As";
constexpr const char* kTextFilter = "Text (*.txt)|*.txt";
constexpr const char* kBitmapFilter = "Pictures(*.bmp)|*.bmp";
constexpr const char* kBitmapRule =
    "Bitmap file name should have 6 characters maximum, ending with an alpha character.  GRABBIT "
    "W3.1, W95 and NT will automatically append  1 to 999 to the file name as files are saved.";
constexpr const char* kRejectionPrefix =
    "The bitmap file name is longer than 6 characters or ending with a number!!!\n\n";

}  // namespace

NameDialogs::NameDialogs(CaptureContext& context) : context_(context) {}

bool NameDialogs::failurePrompt(const char* question) {
    context_.mainWindow().setWindowState(platform::WindowState::Normal);
    const platform::Answer answer =
        context_.message(question, platform::Buttons::YesNo, platform::Icon::Question);
    // Tested before the answer is looked at: a box that closed because the program is ending
    // carries no choice of the user.
    if (context_.ending())
        return false;
    if (answer != platform::Answer::Yes)
        context_.desktop().session().endProgram();
    return true;
}

void NameDialogs::textFileFailed() {
    if (failurePrompt("Cannot find the path for .txt file or cannot open the text file!  Do you "
                      "want to retry?"))
        ChangeTextFileName();
}

void NameDialogs::bitmapFailed() {
    if (failurePrompt("Cannot find the path for .bmp file or cannot save the .bmp file!  Do you "
                      "want to retry?"))
        ChangeBitmapName();
}

// An empty result means success, so callers enter their recovery branch when this returns a value.
// Names and controls are changed only after the whole file has parsed; on failure both stay as
// they were.
std::optional<platform::DialogFailure> NameDialogs::rereadNameSettings() {
    const std::string& file = context_.paths().settingsFile;
    const auto content = common::readFile(file);
    const auto settings = content ? parseCaptureSettings(*content) : std::nullopt;
    if (!settings) {
        // The size is asked only to choose the wording: a file that is there but cannot be read or
        // parsed is reported as invalid, not as missing.
        const bool exists = common::fileSize(file).has_value();
        return platform::DialogFailure{
            false,
            (exists ? "The settings file holds no valid settings: " : "File not found: ") + file};
    }
    context_.state().setBitmapBase(settings->bitmapBase);
    context_.state().setTextFile(settings->textFile);
    applyNameSettingValues(*settings);
    return std::nullopt;
}

void NameDialogs::applyNameSettingValues(const CaptureSettings& settings) {
    // Only the output group and "Capture text to text file"; the other boxes keep their state.
    MainWindow& main = context_.mainWindow();
    // All five are cleared before any is set, so a stored value other than 1 leaves its control at
    // 0.
    for (int i = kOutPrint; i <= kCaptureText; ++i)
        main.settingControl(static_cast<SettingsValue>(i)).setValue(0);
    for (int i = kOutPrint; i <= kCaptureText; ++i) {
        if (settings.values[i] == 1)
            main.settingControl(static_cast<SettingsValue>(i)).setValue(1);
    }
}

// Sets the two names and writes the file but leaves the panel controls alone; callers bring those
// in line themselves.
void NameDialogs::writeDefaultSettings() {
    const CaptureSettings defaults = defaultCaptureSettings(context_.paths().programFolder);
    context_.state().setBitmapBase(defaults.bitmapBase);
    context_.state().setTextFile(defaults.textFile);
    context_.storeFile(context_.paths().settingsFile, formatCaptureSettings(defaults));
}

void NameDialogs::ChangeTextFileName() {
    platform::CommonDialog dialog(context_.desktop().dialogs());
    dialog.DialogTitle = kDialogTitle;
    // The defaults are stored before the message comes up, so they are in place even if the
    // program ends while the box is open.
    const auto recover = [this](const platform::DialogFailure& failure) {
        if (failure.invalidName)
            common::removeFile(context_.paths().settingsFile);
        writeDefaultSettings();
        context_.untitledMessage(failure.text);
    };
    if (const auto failure = rereadNameSettings()) {
        recover(*failure);
        if (context_.ending())
            return;
        applyNameSettingValues(defaultCaptureSettings(context_.paths().programFolder));
    }
    dialog.FileName = context_.state().textFile();
    dialog.Filter = kTextFilter;
    const auto failure = dialog.ShowSave();
    if (context_.ending())
        return;
    if (failure) {
        recover(*failure);
        if (context_.ending())
            return;
        // Replaces the name the dialog failed on with the default just set, so that the failed one
        // is not stored below.
        dialog.FileName = context_.state().textFile();
    }
    // An empty name keeps the text file already in force; the settings are saved either way.
    if (!dialog.FileName.empty())
        context_.state().setTextFile(dialog.FileName);
    context_.SaveCaptureSettings();
}

void NameDialogs::ChangeBitmapName() {
    platform::CommonDialog dialog(context_.desktop().dialogs());
    dialog.DialogTitle = kDialogTitle;
    dialog.Filter = kBitmapFilter;
    CaptureState& state = context_.state();
    // Shared by the re-read and the dialog loop, so one command recovers at most once and cannot
    // circle through failures.
    bool recovered = false;
    // Starts again from the default settings file, without a word to the user.
    const auto recover = [this, &recovered] {
        recovered = true;
        common::removeFile(context_.paths().settingsFile);
        writeDefaultSettings();
        // Reads back the file just written, which also sets the panel. If even that fails, the
        // panel takes the same defaults from memory; the names were already set.
        if (rereadNameSettings())
            applyNameSettingValues(defaultCaptureSettings(context_.paths().programFolder));
    };
    if (rereadNameSettings())
        recover();
    std::string proposal = state.bitmapBase();
    bool rejected = false;
    while (true) {
        // A box or the dialog gives no answer once the program is ending: the command stops
        // there, and a rejected proposal is not judged over and over.
        if (context_.ending())
            return;
        // The rule is shown before every dialog, with the rejection text in front when the last
        // name was refused.
        context_.message(rejected ? std::string(kRejectionPrefix) + kBitmapRule : kBitmapRule,
                         platform::Buttons::Ok);
        if (context_.ending())
            return;
        dialog.FileName = proposal;
        const auto failure = dialog.ShowSave();
        if (context_.ending())
            return;
        if (failure) {
            // A second failure leaves the defaults in place; the program goes on.
            if (recovered)
                return;
            recover();
            proposal = state.bitmapBase();
            rejected = false;
            continue;
        }
        // Judged against the base still in force. A rejected name leaves the state untouched, and
        // the judgement's own name becomes the next proposal.
        const NameJudgement judgement = judgeBitmapName(dialog.FileName, state.bitmapBase());
        if (judgement.verdict == NameVerdict::Reject) {
            proposal = judgement.name;
            rejected = true;
            continue;
        }
        state.setBitmapBase(judgement.name);
        // Only Accept restarts the numbering; any other verdict that gets this far keeps the
        // counter running.
        if (judgement.verdict == NameVerdict::Accept)
            state.setPictureCounter(0);
        break;
    }
    // Reached only through the break above: an ending program or a second dialog failure returns
    // without saving.
    context_.SaveCaptureSettings();
}

}  // namespace capture
