#include "common/file_move.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "common/file_changes.h"
#include "common/file_descriptor.h"

namespace common {

namespace {

constexpr std::size_t kChunk = 1 << 16;

std::error_code lastError() {
    return {errno, std::generic_category()};
}

// Reads up to a chunk, going on after an interruption; -1 on an error.
ssize_t readChunk(int fd, char* buffer, off_t at) {
    while (true) {
        const ssize_t n = ::pread(fd, buffer, kChunk, at);
        if (n >= 0 || errno != EINTR)
            return n;
    }
}

// Copies the whole of one file into another, from their starts.
std::error_code copyContent(int from, int to) {
    std::array<char, kChunk> buffer;
    for (off_t at = 0;;) {
        const ssize_t n = readChunk(from, buffer.data(), at);
        if (n < 0)
            return lastError();
        if (n == 0)
            return {};
        if (!writeAll(to, std::string_view(buffer.data(), static_cast<std::size_t>(n))))
            return lastError();
        at += n;
    }
}

// The copy, read back from the disk, holds the original's bytes exactly.
std::error_code sameContent(int original, int copy) {
    std::array<char, kChunk> a;
    std::array<char, kChunk> b;
    for (off_t at = 0;;) {
        const ssize_t n = readChunk(original, a.data(), at);
        const ssize_t m = readChunk(copy, b.data(), at);
        if (n < 0 || m < 0)
            return lastError();
        if (n != m || std::memcmp(a.data(), b.data(), static_cast<std::size_t>(n)) != 0)
            return std::make_error_code(std::errc::io_error);
        if (n == 0)
            return {};
        at += n;
    }
}

// Fills the copy, gives it the original's mode and checks it on the disk.
std::error_code fillCopy(int source, const struct stat& status, int copy) {
    if (std::error_code error = copyContent(source, copy))
        return error;
    if (::fchmod(copy, status.st_mode & 07777) != 0 || ::fdatasync(copy) != 0)
        return lastError();
    return sameContent(source, copy);
}

// The copy in the target's folder, without a name until it is complete and checked; then linked
// in under the target's name, which an existing file refuses.
std::error_code copyUnnamed(int source, const struct stat& status, const std::string& folder,
                            const std::string& to, bool& unsupported) {
    FileDescriptor copy(::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600));
    if (!copy.valid()) {
        // Kernels and file systems without unnamed files say so in one of these ways.
        unsupported = errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL;
        return lastError();
    }
    if (std::error_code error = fillCopy(source, status, copy.get()))
        return error;
    const std::string self = "/proc/self/fd/" + std::to_string(copy.get());
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, to.c_str(), AT_SYMLINK_FOLLOW) != 0)
        return lastError();
    if (!copy.close()) {
        const std::error_code error = lastError();
        ::unlink(to.c_str());
        return error;
    }
    return {};
}

// Where files cannot be unnamed (a memory stick's file system): a hidden temporary beside the
// target, renamed to it once checked.
std::error_code copyNamed(int source, const struct stat& status, const std::string& to) {
    const std::filesystem::path target(to);
    const std::string temporary =
        (target.parent_path() / ("." + target.filename().string() + ".moving")).string();
    FileDescriptor copy(::open(temporary.c_str(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, 0600));
    if (!copy.valid())
        return lastError();
    std::error_code error = fillCopy(source, status, copy.get());
    if (!copy.close() && !error)
        error = lastError();
    if (!error)
        error = renameWithoutReplacing(temporary, to);
    if (error)
        ::unlink(temporary.c_str());
    return error;
}

std::error_code copyAcross(int source, const struct stat& status, const std::string& to) {
    const std::filesystem::path target(to);
    const std::string folder =
        target.parent_path().empty() ? std::string(".") : target.parent_path().string();
    bool unsupported = false;
    const std::error_code error = copyUnnamed(source, status, folder, to, unsupported);
    return unsupported ? copyNamed(source, status, to) : error;
}

}  // namespace

std::error_code moveWithoutReplacing(const std::string& from, const std::string& to) {
    const std::error_code renamed = renameWithoutReplacing(from, to);
    if (renamed != std::errc::cross_device_link)
        return renamed;
    FileDescriptor source(::open(from.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat status {};
    if (!source.valid() || ::fstat(source.get(), &status) != 0)
        return lastError();
    // Only a file's bytes can be copied: a folder, a pipe or a device stays where it is.
    if (!S_ISREG(status.st_mode))
        return renamed;
    if (std::error_code error = copyAcross(source.get(), status, to))
        return error;
    if (::unlink(from.c_str()) != 0) {
        const std::error_code error = lastError();
        ::unlink(to.c_str());
        return error;
    }
    return {};
}

}  // namespace common
