#include "common/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <optional>

#include "common/file_descriptor.h"
#include "common/file_replace.h"
#include "common/files.h"

namespace common {

namespace {

// The longest note: three numbers and a path.
constexpr std::size_t kMostNoteBytes = 8192;

bool endsWithCrLf(int fd, off_t size) {
    char end[2];
    return size >= 2 && ::pread(fd, end, sizeof end, size - 2) == 2 && end[0] == '\r' &&
           end[1] == '\n';
}

// What an unfinished append leaves to undo: which file, and its length before the append.
struct AppendNote {
    unsigned long long device = 0;
    unsigned long long inode = 0;
    long long length = 0;
    std::string path;
};

std::string formatNote(const struct stat& status, const std::string& path) {
    return std::to_string(status.st_dev) + ' ' + std::to_string(status.st_ino) + ' ' +
           std::to_string(status.st_size) + '\n' + path;
}

template <typename Number>
bool readNumber(std::string_view& text, Number& number) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end == text.data() + text.size())
        return false;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()) + 1);
    return true;
}

std::optional<AppendNote> parseNote(std::string_view text) {
    AppendNote note;
    if (!readNumber(text, note.device) || !readNumber(text, note.inode) ||
        !readNumber(text, note.length) || note.length < 0 || text.empty()) {
        return std::nullopt;
    }
    note.path = std::string(text);
    return note;
}

}  // namespace

bool appendRecord(const std::string& path, std::string_view record, const std::string& notePath) {
    const std::string name = resolveName(path);
    struct stat status {};
    if (::stat(name.c_str(), &status) == 0 && !S_ISREG(status.st_mode))
        return false;
    // O_NONBLOCK: should a FIFO take the name's place meanwhile, the open does not wait on it.
    FileDescriptor fd(::open(
        name.c_str(), O_RDWR | O_CREAT | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666));
    if (!fd.valid() || ::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    const off_t before = status.st_size;
    // Without its note an append may not begin: a kill could then leave a cut record for good.
    if (!notePath.empty() && !replaceFile(notePath, formatNote(status, name)))
        return false;
    std::string content;
    if (before > 0 && !endsWithCrLf(fd.get(), before))
        content = kCrLf;
    content += record;
    const bool written = writeAll(fd.get(), content);
    // Whatever part of a failed record reached the file goes again.
    if (!written)
        ::ftruncate(fd.get(), before);
    const bool closed = fd.close();
    if (!notePath.empty())
        removeFile(notePath);
    return written && closed;
}

bool cutUnfinishedAppend(const std::string& notePath) {
    const std::optional<std::string> content = readFile(notePath, kMostNoteBytes);
    if (!content)
        return false;
    const std::optional<AppendNote> note = parseNote(*content);
    bool cut = false;
    if (note) {
        FileDescriptor fd(::open(note->path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        struct stat status {};
        if (fd.valid() && ::fstat(fd.get(), &status) == 0 && S_ISREG(status.st_mode) &&
            static_cast<unsigned long long>(status.st_dev) == note->device &&
            static_cast<unsigned long long>(status.st_ino) == note->inode &&
            status.st_size > note->length) {
            cut = ::ftruncate(fd.get(), note->length) == 0;
        }
    }
    removeFile(notePath);
    return cut;
}

}  // namespace common
