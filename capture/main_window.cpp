#include "capture/main_window.h"

#include "capture/program_icon.h"
#include "common/palette.h"

namespace capture {

using platform::Control;
using platform::ControlKind;
using platform::ControlSpec;

namespace {

constexpr common::Rgb kGrey{192, 192, 192};

}  // namespace

MainWindow::MainWindow(platform::Desktop& desktop) : Form(desktop, "startfrm") {
    setBorderStyle(platform::BorderStyle::FixedSingle);
    setMaxButton(false);
    // Lets the window see a key before the control that has the focus, which the F1 handler on the
    // window's own onKeyDown relies on.
    setKeyPreview(true);
    setRect({0, 0, kDesignWidth, kDesignHeight});
    setBackColor(common::kWhite);
    addControls();
    addMenus();
    // Enabled from the start: its first tick closes the about box, and the handler then disables
    // the timer, so it acts once. The continuous timer below starts disabled.
    aboutTimer_ = &addTimer("Timer2", 3000, true);
    continuousTimer_ = &addTimer("Timer3", 1000, false);
}

// This and the next three accessors read the same slots as settingControl(), so both ways lead to
// one control.
platform::Control& MainWindow::captureTextBox() const {
    return *settings_[kCaptureText];
}

platform::Control& MainWindow::overwritePromptBox() const {
    return *settings_[kOverwritePrompt];
}

platform::Control& MainWindow::captureImageBox() const {
    return *settings_[kCaptureImage];
}

platform::Control& MainWindow::stampTextBox() const {
    return *settings_[kStampText];
}

// Check5 has no slot in settings_ and is joined from its own field. Both the starting state in
// addControls() and the colour handlers of OptionsPanel run over this list, so a box added here
// gets both.
std::array<platform::Control*, 5> MainWindow::colouredChecks() const {
    return {settings_[kCaptureText], settings_[kOverwritePrompt], settings_[kCaptureImage],
            settings_[kStampText], dateLabelBox_};
}

// Full screen is the fallback and its button is not asked: with neither of the other two set, the
// result is FullScreen.
CaptureMode MainWindow::captureMode() const {
    if (predefinedMode_->value() == 1)
        return CaptureMode::PredefinedArea;
    if (draggedMode_->value() == 1)
        return CaptureMode::DraggedArea;
    return CaptureMode::FullScreen;
}

void MainWindow::addControls() {
    Control& bar = add({ControlKind::TextBox, "Text4", -1, {0, 0, 2175, 285}});
    bar.setBackColor(common::kBlue);
    bar.setReadOnly(true);

    Control& options =
        add({ControlKind::Frame, "Options", -1, {0, 0, 5055, 2415}, "Bitmap Options"});
    // The caption lies on the blue bar.
    options.setForeColor(common::kWhite);
    const auto option = [&](SettingsValue value, const char* name, platform::RectTwips rect,
                            const char* caption) {
        Control& button = add({ControlKind::OptionButton, name, -1, rect, caption, &options});
        button.setBackColor(kGrey);
        settings_[value] = &button;
    };
    option(kOutPrint, "Option1", {240, 240, 1935, 375}, "Print to a printer");
    option(kOutSave, "Option2", {240, 600, 1935, 375}, "Save to a file");
    option(kOutBoth, "Option3", {240, 960, 1935, 375}, "Both Print + Save");
    option(kOutGraphic, "Option4", {240, 1320, 3615, 435}, "Capture to Graphic Program / Editing");
    settings_[kOutBoth]->setValue(1);
    add({ControlKind::Label, "Label2", -1, {0, 1500, 2775, 15}, "", &options}).setBorder(true);
    settings_[kCaptureImage] = &add({ControlKind::CheckBox,
                                     "Check3",
                                     -1,
                                     {240, 1800, 2655, 255},
                                     "Capture Screen Image",
                                     &options});
    add({ControlKind::Label,
         "Label6",
         -1,
         {3780, 240, 1095, 375},
         "Click ICON for hot keys",
         &options});
    hotKeyIcon_ = &add({ControlKind::Image, "Image1", -1, {4080, 660, 480, 480}, "", &options});
    hotKeyIcon_->setStretch(true);
    hotKeyIcon_->setPicture(programIcon());
    hotKeyIcon_->setCursorName("pointing-hand");

    settings_[kOverwritePrompt] =
        &add({ControlKind::CheckBox, "Check2", -1, {3000, 1800, 1935, 255}, "Overwrite Prompt"});
    dateLabelBox_ =
        &add({ControlKind::CheckBox, "Check5", -1, {3000, 2040, 1935, 255}, "Insert Date && Time"});

    Control& mode = add({ControlKind::Frame, "Frame2", -1, {0, 2400, 5055, 1095}});
    fullScreenMode_ = &add({ControlKind::OptionButton,
                            "Option5",
                            -1,
                            {120, 240, 1575, 735},
                            "Capture Full Screen or Active Frame",
                            &mode});
    fullScreenMode_->setValue(1);
    predefinedMode_ = &add({ControlKind::OptionButton,
                            "Option6",
                            -1,
                            {1920, 240, 1455, 735},
                            "Capture Predefined Screen Area",
                            &mode});
    draggedMode_ = &add({ControlKind::OptionButton,
                         "Option7",
                         -1,
                         {3360, 240, 1575, 735},
                         "Capture by Define Screen Area",
                         &mode});

    add({ControlKind::Label, "Label4", -1, {0, 3480, 5055, 255}, " Saved Image File Name:"});
    savedImage_ = &add({.kind = ControlKind::TextBox,
                        .name = "Text5",
                        .rect = {0, 3720, 5055, 585},
                        .multiLine = true});
    savedImage_->setScrollBars(platform::ScrollBars::Horizontal);

    Control& text = add({ControlKind::Frame, "Frame1", -1, {0, 4260, 5055, 915}, "Text Options"});
    settings_[kCaptureText] = &add(
        {ControlKind::CheckBox, "Check1", -1, {240, 4560, 2535, 375}, "Capture text to text file"});
    settings_[kStampText] = &add({ControlKind::CheckBox,
                                  "Check4",
                                  -1,
                                  {3000, 360, 1935, 255},
                                  "Insert Time && Date",
                                  &text});

    Control& line = add({ControlKind::Line, "Line1", -1, {0, 5040, 5040, 0}});
    line.setLineWidth(6);
    line.setForeColor(common::kBlue);
    add({ControlKind::Label, "Label3", -1, {0, 5160, 5055, 255}, " Appended Text File Name:"});
    appendedFile_ = &add({.kind = ControlKind::TextBox,
                          .name = "Text3",
                          .rect = {0, 5400, 5055, 585},
                          .multiLine = true});
    appendedFile_->setScrollBars(platform::ScrollBars::Horizontal);

    continuous_ = &add(
        {ControlKind::CommandButton, "Command7", -1, {0, 6000, 2535, 495}, "Continuously Capture"});
    continuous_->setCancel(true);
    viewerButton_ =
        &add({ControlKind::CommandButton, "Command2", -1, {2520, 6000, 2535, 495}, "Lumora 4.00"});

    // lastText and textBuffer live in two text boxes that are never shown.
    lastText_ = &add({ControlKind::TextBox, "Text1"});
    lastText_->setVisible(false);
    textBuffer_ = &add({ControlKind::TextBox, "Text2"});
    textBuffer_->setVisible(false);
    watcher_ = &add({ControlKind::ClipboardWatcher, "CSForm1"});
    watcher_->setVisible(false);

    // Over the right end of the blue bar, hidden until a hand-off of the series runs.
    handOffProgress_ = &add({ControlKind::Label, "LabelHandOff", -1, {2175, 0, 1800, 285}});
    handOffProgress_->setBackColor(common::kBlue);
    handOffProgress_->setForeColor(common::kWhite);
    handOffProgress_->setVisible(false);
    handOffStop_ =
        &add({ControlKind::CommandButton, "CommandStop", -1, {3975, 0, 1080, 285}, "Stop"});
    handOffStop_->setVisible(false);

    for (Control* box : colouredChecks()) {
        box->setValue(1);
        box->setForeColor(common::kBlue);
    }
}

// Items appear in the order they are added. Only the items are made here; what they do is wired by
// the classes that own the commands.
void MainWindow::addMenus() {
    platform::MenuItem& utilities = addMenu("mnuUtilities", "Utilities");
    viewLastText_ = &utilities.add("ViewLCT", "View Last Capture Text");
    viewTextFile_ = &utilities.add("ViewATF", "View Captured Text File");
    textName_ = &utilities.add("ctdd", "Change .TXT Default Name and Directory");
    deleteText_ = &utilities.add("DeleteTXT", "&Delete  Single .&TXT File");
    utilities.addSeparator();
    viewLastBitmap_ = &utilities.add("ViewLCB", "View Last Capture Bitmap");
    bitmapName_ = &utilities.add("mcbdd", "Change .BMP Default Name and Directory");
    deleteSeries_ = &utilities.add("mnucbmp", "Delete All Files XXXXXX1.BMP to XXXXXX999.BMP");
    deleteBitmap_ = &utilities.add("DeleteBMP", "Delete  Single .&BMP File");
    utilities.addSeparator();
    insertDocument_ = &utilities.add("InsertDoc", "Insert Bitmaps into Document / Email / Fax");
    utilities.addSeparator();
    defineArea_ = &utilities.add("DefineATC", "Define Screen Area to be Captured");
    utilities.addSeparator();
    printerSetup_ = &utilities.add("PrinterSetup", "Printer Setup");

    platform::MenuItem& help = addMenu("mnuHelp", "&Help");
    onlineHelp_ = &help.add("OnlineHelp", "Online Help");
    // The tick is the visible half of the help setting: toggleOnlineHelp() inverts it and stores 1
    // or 0 in the state, so it must be checkable.
    onlineHelp_->setCheckable(true);
    onlineHelp_->setChecked(true);
    helpContents_ = &help.add("HelpContents", "&Contents");
    help.addSeparator();
    about_ = &help.add("HelpAbout", "&About");

    // Exit is a top-level entry without items below it, so the entry itself is kept to take the
    // click.
    exit_ = &addMenu("mnuExit", "E&xit");
}

}  // namespace capture
