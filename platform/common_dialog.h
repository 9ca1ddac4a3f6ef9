#pragma once

#include <optional>
#include <string>

#include "platform/dialogs.h"

namespace platform {

// Why a file dialog failed; an invalid proposed name is told apart because callers recover from
// it differently.
struct DialogFailure {
    bool invalidName = false;
    std::string text;
};

// The common dialog control a window keeps for its file dialogs: set the properties, show the
// dialog, read FileName back. A cancelled dialog is no failure: FileName keeps the proposed name.
class CommonDialog {
  public:
    explicit CommonDialog(Dialogs& dialogs) : dialogs_(dialogs) {}

    std::string DialogTitle;
    std::string FileName;
    std::string Filter;

    std::optional<DialogFailure> ShowSave() { return show(FileDialogKind::Save); }
    std::optional<DialogFailure> ShowOpen() { return show(FileDialogKind::Open); }

  private:
    std::optional<DialogFailure> show(FileDialogKind kind);

    Dialogs& dialogs_;
};

}  // namespace platform
