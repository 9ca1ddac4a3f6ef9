#include "capture/bitmap_series.h"
#include "capture/capture_program.h"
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

void CaptureProgram::wireOutputCommands() {
    main_->menu("ctdd").onClick = [this] { ChangeTextFileName(); };
    main_->menu("mcbdd").onClick = [this] { ChangeBitmapName(); };
}

std::optional<platform::DialogFailure> CaptureProgram::rereadNameSettings() {
    const auto content = common::readFile(paths_.settingsFile);
    const auto settings = content ? parseCaptureSettings(*content) : std::nullopt;
    if (!settings) {
        const bool exists = common::fileSize(paths_.settingsFile).has_value();
        return platform::DialogFailure{
            false, (exists ? "The settings file holds no valid settings: " : "File not found: ") +
                       paths_.settingsFile};
    }
    bitmapBase = settings->bitmapBase;
    textFile = settings->textFile;
    applyNameSettingValues(*settings);
    return std::nullopt;
}

void CaptureProgram::applyNameSettingValues(const CaptureSettings& settings) {
    // Only the output group and "Capture text to text file"; the other boxes keep their state.
    for (const char* name : MainWindow::kOutputOptions)
        main_->control(name).setValue(0);
    platform::Control& captureText = main_->control("Check1");
    captureText.setValue(0);
    for (int i = kOutPrint; i <= kOutGraphic; ++i) {
        if (settings.values[i] == 1)
            main_->control(MainWindow::kOutputOptions[i]).setValue(1);
    }
    if (settings.values[kCaptureText] == 1)
        captureText.setValue(1);
}

void CaptureProgram::writeDefaultSettings() {
    const CaptureSettings defaults = defaultCaptureSettings(paths_.programFolder);
    bitmapBase = defaults.bitmapBase;
    textFile = defaults.textFile;
    storeFile(paths_.settingsFile, formatCaptureSettings(defaults));
}

void CaptureProgram::ChangeTextFileName() {
    platform::CommonDialog dialog(desktop_.dialogs());
    dialog.DialogTitle = kDialogTitle;
    const auto recover = [this](const platform::DialogFailure& failure) {
        if (failure.invalidName)
            common::removeFile(paths_.settingsFile);
        writeDefaultSettings();
        untitledMessage(failure.text);
    };
    if (const auto failure = rereadNameSettings()) {
        recover(*failure);
        applyNameSettingValues(defaultCaptureSettings(paths_.programFolder));
    }
    dialog.FileName = textFile;
    dialog.Filter = kTextFilter;
    if (const auto failure = dialog.ShowSave()) {
        recover(*failure);
        dialog.FileName = textFile;
    }
    if (!dialog.FileName.empty())
        textFile = dialog.FileName;
    SaveCaptureSettings();
}

void CaptureProgram::ChangeBitmapName() {
    platform::CommonDialog dialog(desktop_.dialogs());
    dialog.DialogTitle = kDialogTitle;
    dialog.Filter = kBitmapFilter;
    bool recovered = false;
    // Starts again from the default settings file, without a word to the user.
    const auto recover = [this, &recovered] {
        recovered = true;
        common::removeFile(paths_.settingsFile);
        writeDefaultSettings();
        if (rereadNameSettings()) {
            applyNameSettingValues(defaultCaptureSettings(paths_.programFolder));
        }
    };
    if (rereadNameSettings())
        recover();
    std::string proposal = bitmapBase;
    bool rejected = false;
    while (true) {
        message(rejected ? std::string(kRejectionPrefix) + kBitmapRule : kBitmapRule,
                platform::Buttons::Ok);
        dialog.FileName = proposal;
        if (dialog.ShowSave()) {
            // A second failure leaves the defaults in place; the program goes on.
            if (recovered)
                return;
            recover();
            proposal = bitmapBase;
            rejected = false;
            continue;
        }
        const NameJudgement judgement = judgeBitmapName(dialog.FileName, bitmapBase);
        if (judgement.verdict == NameVerdict::Reject) {
            proposal = judgement.name;
            rejected = true;
            continue;
        }
        bitmapBase = judgement.name;
        if (judgement.verdict == NameVerdict::Accept)
            pictureCounter = 0;
        break;
    }
    SaveCaptureSettings();
}

}  // namespace capture
