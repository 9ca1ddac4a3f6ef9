#pragma once

#include <optional>
#include <string>

#include "platform/geometry.h"
#include "platform/picture.h"

namespace platform {

class Control;
class Form;
class Timer;

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Icon { None, Question, Exclamation, Information, Critical };
enum class Answer { Ok, Cancel, Yes, No };

enum class FileDialogKind { Open, Save };

struct FileDialogRequest {
    FileDialogKind kind = FileDialogKind::Save;
    std::string title;
    std::string fileName;  // the proposed full path
    std::string filter;    // "Text (*.txt)|*.txt"
};

struct FileDialogResult {
    // The chosen full path; the proposed name when the user cancelled.
    std::string fileName;
    // The dialog could not take the proposed name, or failed otherwise; the text says why.
    bool failed = false;
    bool invalidName = false;
    std::string error;
};

// Help viewer command: look a keyword up.
inline constexpr int kHelpKey = 0x101;

// Everything the programs take from the operating system. The real desktop is built on Qt and
// X11; the tests use a scripted fake. All calls are made on the one user-interface thread.
class Desktop {
  public:
    virtual ~Desktop() = default;

    // Window system: forms and timers announce themselves; the host renders and schedules them.
    virtual void formCreated(Form& form) = 0;
    virtual void formDestroyed(Form& form) = 0;
    virtual void timerChanged(Timer& timer) = 0;
    virtual void timerDestroyed(Timer& timer) = 0;
    // A clipboard watcher control hears of every change of the clipboard made by another
    // program; the changes this program makes through the calls below are not reported.
    virtual void watchClipboard(Control& watcher) = 0;
    virtual void unwatchClipboard(Control& watcher) = 0;

    // Dialogs. Modal boxes keep events flowing: timers tick and the clipboard is watched.
    virtual Answer messageBox(const std::string& text, Buttons buttons, Icon icon,
                              const std::string& title) = 0;
    // The typed text, empty on Cancel.
    virtual std::string inputBox(const std::string& prompt, const std::string& title,
                                 const std::string& defaultText) = 0;
    virtual FileDialogResult fileDialog(const FileDialogRequest& request) = 0;
    // The printer chosen here is the one every later print of this program uses.
    virtual void printerSetup() = 0;
    // Opens the help viewer on the file at the keyword and returns at once.
    virtual void showHelp(const std::string& file, int command, const std::string& keyword) = 0;

    // Clipboard.
    virtual bool clipboardHasText() = 0;
    virtual std::string clipboardText() = 0;
    virtual bool clipboardHasPicture() = 0;
    virtual Picture clipboardPicture() = 0;
    virtual void clearClipboard() = 0;
    virtual bool putClipboardText(const std::string& text) = 0;
    virtual bool putClipboardPicture(const Picture& picture) = 0;

    // Screen.
    virtual PixelSize screenPixels() = 0;
    virtual double twipsPerPixelX() = 0;
    virtual double twipsPerPixelY() = 0;

    // Pictures: .bmp, .wmf and .ico with their natural size; nullptr when the file is no
    // readable picture.
    virtual Picture loadPicture(const std::string& path) = 0;
    virtual bool savePictureAsBmp(const Picture& picture, const std::string& path) = 0;

    // Printing: the form's image as one page on the current printer; false when it cannot.
    virtual bool printForm(Form& form) = 0;

    // Processes. A started program shows its window normally without taking the focus.
    virtual std::optional<int> startProgram(const std::string& commandLine) = 0;
    virtual bool activateTask(int task) = 0;
    // Types into the active window and waits until the keys are processed.
    virtual bool sendKeys(const std::string& keys) = 0;
    virtual void beep() = 0;

    // Time.
    // The local date and time in the system's general date format.
    virtual std::string generalDateNow() = 0;
    // Monotonic seconds, for waits that must not care about the clock being set.
    virtual double elapsedSeconds() = 0;
    // Waits while events keep being processed.
    virtual void wait(double seconds) = 0;
    virtual void processEvents() = 0;

    // The program.
    virtual std::string executableFolder() = 0;
    // True when another instance of this program (of this user) runs already.
    virtual bool previousInstance(const std::string& programName) = 0;
    // Ends the process at once; nothing more of the program runs.
    [[noreturn]] virtual void endProgram() = 0;
    // The program has closed its last window.
    virtual void quit() = 0;

    double screenWidthTwips() { return screenPixels().width * twipsPerPixelX(); }
    double screenHeightTwips() { return screenPixels().height * twipsPerPixelY(); }
};

}  // namespace platform
