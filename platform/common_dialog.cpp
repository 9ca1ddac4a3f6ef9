/*
 * Hands the properties to the dialog service and takes the name back only on success, so a failure
 * leaves FileName unchanged.
 */
#include "platform/common_dialog.h"

namespace platform {

std::optional<DialogFailure> CommonDialog::show(FileDialogKind kind) {
    const FileDialogResult result = dialogs_.fileDialog({kind, DialogTitle, FileName, Filter});
    if (result.failed || result.invalidName)
        return DialogFailure{result.invalidName, result.error};
    FileName = result.fileName;
    return std::nullopt;
}

}  // namespace platform
