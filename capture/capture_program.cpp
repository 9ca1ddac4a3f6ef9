#include "capture/capture_program.h"

#include "capture/program_icon.h"
#include "capture/startup_help.h"
#include "common/fields.h"
#include "common/files.h"
#include "common/palette.h"

namespace capture {

using platform::Answer;
using platform::Buttons;
using platform::Icon;

namespace {

constexpr const char* kClosingNotice = "Grabbit will no longer send output to the printer or file.";
constexpr const char* kExitQuestion =
    "If you press \"Yes\" Grabbit will no longer send output to the printer or file.  If you "
    "press \"No\" Grabbit will capture and send output to the printer.";

}  // namespace

CaptureProgram::CaptureProgram(platform::Desktop& desktop)
    : desktop_(desktop),
      main_(std::make_unique<MainWindow>(desktop)),
      grab2_(std::make_unique<Grab2Window>(desktop)),
      bitmaps_(desktop, common::kCaptureAppTitle) {
    wireMainWindow();
}

CaptureProgram::~CaptureProgram() = default;

const std::string& CaptureProgram::lastText() const {
    return main_->control("Text1").text();
}

const std::string& CaptureProgram::textBuffer() const {
    return main_->control("Text2").text();
}

void CaptureProgram::wireMainWindow() {
    MainWindow& w = *main_;
    for (const char* name : MainWindow::kColouredChecks) {
        platform::Control& box = w.control(name);
        box.onClick = [&box] { box.setForeColor(box.value() == 1 ? common::kBlue : common::kRed); };
    }
    w.control("CSForm1").onChange = [this] { OnCaptureTrigger(); };
    w.control("Image1").onClick = [this] { untitledMessage(hotKeyText()); };
    w.menu("OnlineHelp").onClick = [this] { toggleOnlineHelp(); };
    w.menu("HelpContents").onClick = [this] { ShowHelpContents(); };
    w.menu("HelpAbout").onClick = [this] { showAbout(); };
    w.timer("Timer2").onTick = [this] { closeAboutOnce(); };
    w.control("Command2").onClick = [this] { startViewer(); };
    w.menu("PrinterSetup").onClick = [this] { desktop_.printing().printerSetup(); };
    w.menu("DefineATC").onClick = [this] { DefineATC(); };
    w.menu("mnuExit").onClick = [this] { exitCommand(); };
    w.onKeyDown = [this](platform::KeyEvent& event) {
        if (event.keyCode == platform::key::kF1) {
            ShowHelpContents();
            event.handled = true;
        }
    };
    w.onClose = [this](platform::CloseReason) { closing(); };
    wireOutputCommands();
    wireViewers();
}

bool CaptureProgram::start() {
    exitConfirmed = false;
    if (desktop_.session().previousInstance("grabbit"))
        return false;
    main_->setTopmost(true);
    captureRect = CaptureRect{};
    identity_ = common::identityFor(common::kCaptureProduct).value();
    paths_ = common::computePaths(desktop_.session().executableFolder(), identity_);
    readHelpFlag();
    LoadCaptureSettings();
    const platform::RectTwips rect = main_->rect();
    main_->move((desktop_.screen().widthTwips() - rect.width) / 2,
                (desktop_.screen().heightTwips() - rect.height) / 2);
    main_->setCaption(identity_.title);
    main_->show();
    main_->repaint();
    return true;
}

void CaptureProgram::readHelpFlag() {
    const auto content = common::readFile(paths_.helpFlagFile);
    const auto value = content ? parseHelpFlag(*content) : std::nullopt;
    if (value) {
        showOnlineHelp = *value;
    } else {
        showOnlineHelp = 1;
        storeFile(paths_.helpFlagFile, formatHelpFlag(1));
    }
    if (showOnlineHelp == 0) {
        main_->menu("OnlineHelp").setChecked(false);
    } else if (showOnlineHelp == 1) {
        ShowStartupHelp();
    }
}

void CaptureProgram::writeHelpFlag() {
    storeFile(paths_.helpFlagFile, formatHelpFlag(showOnlineHelp));
}

void CaptureProgram::ShowStartupHelp() {
    for (const std::string& text : startupHelpTexts())
        untitledMessage(text);
}

void CaptureProgram::ShowHelpContents() {
    desktop_.help().showHelp(paths_.helpFile, platform::kHelpKey, "contents");
}

void CaptureProgram::showAbout() {
    about_ = std::make_unique<platform::AboutBox>(desktop_, identity_, programIcon());
    about_->show();
}

void CaptureProgram::closeAboutOnce() {
    if (about_)
        about_->hide();
    main_->repaint();
    main_->timer("Timer2").setEnabled(false);
}

void CaptureProgram::startViewer() {
    // The viewer is the executable beside this one; quoted, so a folder with blanks stays one
    // argument.
    const std::string viewer = paths_.programFolder + "/lumora";
    const std::optional<int> task = desktop_.processes().startProgram(common::quoted(viewer));
    if (!task) {
        message("The viewer " + viewer + " cannot be started.", Buttons::Ok, Icon::Exclamation);
        return;
    }
    desktop_.processes().activateTask(*task);
    // Nothing follows the half second, so a program that begins to end meanwhile just ends.
    static_cast<void>(desktop_.clock().wait(0.5));
}

void CaptureProgram::toggleOnlineHelp() {
    platform::MenuItem& item = main_->menu("OnlineHelp");
    item.setChecked(!item.checked());
    showOnlineHelp = item.checked() ? 1 : 0;
}

void CaptureProgram::LoadCaptureSettings() {
    const auto content = common::readFile(paths_.settingsFile);
    auto settings = content ? parseCaptureSettings(*content) : std::nullopt;
    if (!settings) {
        settings = defaultCaptureSettings(paths_.programFolder);
        storeFile(paths_.settingsFile, formatCaptureSettings(*settings));
    }
    bitmapBase = settings->bitmapBase;
    textFile = settings->textFile;
    applySettingValues(*settings);
}

void CaptureProgram::applySettingValues(const CaptureSettings& settings) {
    MainWindow& w = *main_;
    for (const char* name : MainWindow::kOutputOptions)
        w.control(name).setValue(0);
    for (int i = kCaptureText; i <= kStampText; ++i) {
        w.control(MainWindow::kColouredChecks[i - kCaptureText]).setValue(0);
    }
    // Several options set to 1: the last of them stays selected.
    for (int i = kOutPrint; i <= kOutGraphic; ++i) {
        if (settings.values[i] == 1)
            w.control(MainWindow::kOutputOptions[i]).setValue(1);
    }
    for (int i = kCaptureText; i <= kStampText; ++i) {
        if (settings.values[i] == 1) {
            w.control(MainWindow::kColouredChecks[i - kCaptureText]).setValue(1);
        }
    }
}

void CaptureProgram::SaveCaptureSettings() {
    CaptureSettings settings{bitmapBase, textFile, {}};
    for (int i = kOutPrint; i <= kOutGraphic; ++i) {
        settings.values[i] = main_->control(MainWindow::kOutputOptions[i]).value() == 1 ? 1 : 0;
    }
    for (int i = kCaptureText; i <= kStampText; ++i) {
        const auto& box = main_->control(MainWindow::kColouredChecks[i - kCaptureText]);
        settings.values[i] = box.value() == 1 ? 1 : 0;
    }
    storeFile(paths_.settingsFile, formatCaptureSettings(settings));
}

void CaptureProgram::storeFile(const std::string& path, const std::string& content) {
    if (common::replaceFile(path, content) || writeFailureReported_)
        return;
    writeFailureReported_ = true;
    message("Grabbit cannot write its settings in the folder " + paths_.programFolder +
                ". It goes on with the settings it has, but changes will not be kept.",
            Buttons::Ok, Icon::Exclamation);
}

platform::Answer CaptureProgram::message(const std::string& text, Buttons buttons, Icon icon) {
    return desktop_.dialogs().messageBox(text, buttons, icon, identity_.title);
}

void CaptureProgram::untitledMessage(const std::string& text) {
    desktop_.dialogs().messageBox(text, Buttons::Ok, Icon::None, common::kCaptureAppTitle);
}

void CaptureProgram::exitCommand() {
    writeHelpFlag();
    if (message(kExitQuestion, Buttons::YesNo) != Answer::Yes)
        return;
    exitConfirmed = true;
    closing();
}

void CaptureProgram::closing() {
    if (closingUnderWay_)
        return;
    closingUnderWay_ = true;
    writeHelpFlag();
    if (!exitConfirmed)
        message(kClosingNotice, Buttons::Ok);
    bitmaps_.ReleaseBmp(bitmaps_.lastCaptureRecord);
    SaveCaptureSettings();
    CloseAllWindows();
}

void CaptureProgram::CloseAllWindows() {
    about_.reset();
    grab4_.reset();
    grab2_.reset();
    definesize_.reset();
    bitmaps_.closeResizeWindow();
    main_->hide();
    desktop_.session().quit();
}

DefinesizeWindow* CaptureProgram::definesize() const {
    return definesize_ && definesize_->visible() ? definesize_.get() : nullptr;
}

void CaptureProgram::DefineATC() {
    // An open window is only brought up again, with what is typed in it.
    if (!definesize()) {
        definesize_ = std::make_unique<DefinesizeWindow>(desktop_);
        definesize_->load(identity_.title, captureRect);
        definesize_->control("Command1").onClick = [this] { definesizeDone(); };
        // The close box stores nothing and leaves the main window as it is.
        definesize_->onClose = [this](platform::CloseReason) { definesize_->hide(); };
    }
    definesize_->show();
    main_->setWindowState(platform::WindowState::Minimized);
}

void CaptureProgram::definesizeDone() {
    platform::Control* badBox = nullptr;
    captureRect = definesize_->typedRect(captureRect, badBox);
    // A box that holds no usable number keeps its field; the window stays open on that box so
    // the user can type it again.
    if (badBox) {
        badBox->setFocus();
        badBox->selectAllText();
        return;
    }
    main_->setWindowState(platform::WindowState::Normal);
    definesize_->hide();
}

}  // namespace capture
