#pragma once

#include <string>

namespace platform {

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Icon { None, Question, Exclamation, Information, Critical };
// None: the box gave no answer, because the program is ending (see Session::quit).
enum class Answer { Ok, Cancel, Yes, No, None };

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

// Modal boxes and dialogs. They keep events flowing while they are up: timers tick and the
// clipboard is watched, so a handler may run, and even close windows, before they return. Once
// the program is ending they return at once: Answer::None, an empty text, a cancelled dialog.
class Dialogs {
  public:
    virtual ~Dialogs() = default;

    virtual Answer messageBox(const std::string& text, Buttons buttons, Icon icon,
                              const std::string& title) = 0;
    // The typed text, empty on Cancel.
    virtual std::string inputBox(const std::string& prompt, const std::string& title,
                                 const std::string& defaultText) = 0;
    virtual FileDialogResult fileDialog(const FileDialogRequest& request) = 0;
};

}  // namespace platform
