#include "common/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <random>
#include <system_error>

#include "common/file_descriptor.h"
#include "common/files.h"

namespace common {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kSuffixCharacters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kSuffixLength = 6;
// Names are drawn at random; a clash with an existing name is tried again this often.
constexpr int kNameAttempts = 100;

bool isSuffixCharacter(char c) {
    return kSuffixCharacters.find(c) != std::string_view::npos;
}

std::string temporaryName(const fs::path& folder, const std::string& target) {
    static thread_local std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, kSuffixCharacters.size() - 1);
    std::string name = "." + target + ".";
    for (std::size_t i = 0; i < kSuffixLength; ++i)
        name += kSuffixCharacters[pick(generator)];
    return (folder / name).string();
}

// Where the file system has no unnamed files, the temporary carries a name from the start.
FileDescriptor namedFile(const fs::path& folder, const std::string& target, std::string& name) {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        name = temporaryName(folder, target);
        FileDescriptor fd(::open(name.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666));
        if (fd.valid() || errno != EEXIST)
            return fd;
    }
    return FileDescriptor();
}

// Gives the complete unnamed file a temporary name beside the target. Through /proc an owner
// may link it; linking the descriptor itself needs a privilege that only some processes hold.
bool linkUnnamed(int fd, const fs::path& folder, const std::string& target, std::string& name) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        name = temporaryName(folder, target);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0 ||
            (errno == ENOENT && ::linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0)) {
            return true;
        }
        if (errno != EEXIST)
            break;
    }
    name.clear();
    return false;
}

// The complete content under a fresh temporary name beside the target; nothing on failure, and
// then nothing is left behind.
std::optional<std::string> writeTemporary(const fs::path& folder, const std::string& target,
                                          std::string_view content, std::optional<mode_t> mode,
                                          int& error) {
    std::string name;
    FileDescriptor fd(::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
    const bool unnamed = fd.valid();
    // Kernels and file systems without unnamed files say so in one of these ways.
    if (!unnamed && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL))
        fd = namedFile(folder, target, name);
    if (!fd.valid()) {
        error = errno;
        return std::nullopt;
    }
    bool written = (!mode || ::fchmod(fd.get(), *mode) == 0) && writeAll(fd.get(), content) &&
                   ::fdatasync(fd.get()) == 0;
    if (written && unnamed)
        written = linkUnnamed(fd.get(), folder, target, name);
    error = errno;
    const bool closed = fd.close();
    if (written && closed)
        return name;
    if (written)
        error = errno;
    if (!name.empty())
        ::unlink(name.c_str());
    return std::nullopt;
}

}  // namespace

bool replaceFile(const std::string& path, std::string_view content) {
    return !tryReplaceFile(path, content);
}

std::optional<ReplaceFailure> tryReplaceFile(const std::string& path, std::string_view content) {
    const fs::path target(resolveName(path));
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    // A new file takes the usual mode (0666 less the umask, which the open applies); a replaced
    // one keeps its own.
    std::optional<mode_t> mode;
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0)
        mode = old.st_mode & 07777;
    int error = 0;
    const auto temporary = writeTemporary(folder, target.filename().string(), content, mode, error);
    if (!temporary)
        return ReplaceFailure{false, std::error_code(error, std::generic_category())};
    if (::rename(temporary->c_str(), target.c_str()) != 0) {
        error = errno;
        ::unlink(temporary->c_str());
        return ReplaceFailure{true, std::error_code(error, std::generic_category())};
    }
    return std::nullopt;
}

std::optional<std::string_view> temporaryTarget(std::string_view entry) {
    // "." + at least one character + "." + the suffix.
    if (entry.size() < kSuffixLength + 3 || entry.front() != '.')
        return std::nullopt;
    const std::size_t dot = entry.size() - kSuffixLength - 1;
    if (entry[dot] != '.')
        return std::nullopt;
    for (char c : entry.substr(dot + 1)) {
        if (!isSuffixCharacter(c))
            return std::nullopt;
    }
    return entry.substr(1, dot - 1);
}

void removeStaleTemporaries(const std::string& folder,
                            const std::function<bool(std::string_view target)>& ours) {
    std::error_code ec;
    for (fs::directory_iterator it(folder.empty() ? fs::path(".") : fs::path(folder), ec), end;
         !ec && it != end; it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        const auto target = temporaryTarget(entry);
        if (!target || !ours(*target))
            continue;
        std::error_code statusError;
        if (it->symlink_status(statusError).type() == fs::file_type::regular)
            ::unlink(it->path().c_str());
    }
}

}  // namespace common
