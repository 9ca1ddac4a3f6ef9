#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace common {

// Writes a file in full, so that a failure or a crash never leaves a half-written file: the
// bytes go into an unnamed temporary file in the same folder (O_TMPFILE), which gets a name
// only once complete and is then renamed over the target. Where the file system has no unnamed
// files, a named temporary takes its place. An existing file keeps its spelling and its mode.
bool replaceFile(const std::string& path, std::string_view content);

// Why a file was not replaced: the system's reason, and whether it was the file itself that would
// not be replaced (an immutable file, say) rather than the folder that would not take the
// temporary (no rights, a full disk).
struct ReplaceFailure {
    bool atTarget = false;
    std::error_code error;
};
// The same as replaceFile; nothing when the file was replaced.
std::optional<ReplaceFailure> tryReplaceFile(const std::string& path, std::string_view content);

// The file that a temporary of replaceFile stands for: "." + name + "." + six letters or digits
// gives the name; nothing for any other entry.
std::optional<std::string_view> temporaryTarget(std::string_view entry);

// Removes the temporaries a crash left in the folder, for the targets that `ours` accepts: a
// regular file of the exact pattern and nothing else, so another program's files stay.
void removeStaleTemporaries(const std::string& folder,
                            const std::function<bool(std::string_view target)>& ours);

}  // namespace common
