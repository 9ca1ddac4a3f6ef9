/*
 * Finds, reads, measures and deletes files whose names may differ in case from the ones asked for.
 * Apart from deleteExactFile, the functions that take a path first put it through resolveName,
 * which tries the path as given and only then rebuilds it part by part from folder listings. File
 * system errors come back as empty results, false or a message, not as exceptions.
 */
#include "common/files.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "common/file_changes.h"
#include "common/file_descriptor.h"
#include "common/text_case.h"

namespace common {

namespace fs = std::filesystem;

namespace {

// An exact hit saves the listing. When several entries differ only in case, the order of the
// listing decides. A name without a match is returned as given, so a path for a new file can still
// be built from it.
std::string matchInFolder(const fs::path& folder, const std::string& name) {
    std::error_code ec;
    if (fs::exists(folder / name, ec))
        return name;
    // The folder is empty for the first part of a relative path, which means the current folder.
    for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec), end;
         !ec && it != end; it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        if (equalIgnoringCase(entry, name))
            return entry;
    }
    return name;
}

bool isRegular(const struct stat& status) {
    return S_ISREG(status.st_mode);
}

}  // namespace

std::string resolveName(const std::string& path) {
    std::error_code ec;
    if (path.empty() || fs::exists(path, ec))
        return path;
    const fs::path input(path);
    // Keeps the leading "/" of an absolute path; for a relative one it is empty.
    fs::path resolved = input.root_path();
    for (const fs::path& part : input.relative_path()) {
        const std::string name = part.string();
        // A listing does not contain these parts, so they are added without a search.
        if (name.empty() || name == "." || name == "..") {
            resolved /= part;
            continue;
        }
        // The search runs in the folder as resolved so far: for "/Data/A.TXT" the entry matching
        // "Data" is found first, then "A.TXT" is looked for inside it.
        resolved /= matchInFolder(resolved, name);
    }
    return resolved.string();
}

std::optional<std::string> readFile(const std::string& path, std::size_t maxBytes) {
    const std::string name = resolveName(path);
    // Looked at before the open, so that no device is opened (opening some has effects), and
    // again after it, since the name may have changed in between. O_NONBLOCK keeps the open of a
    // FIFO from waiting for a writer that never comes.
    struct stat status {};
    if (::stat(name.c_str(), &status) != 0 || !isRegular(status))
        return std::nullopt;
    FileDescriptor fd(::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    // fstat looks at the file actually opened, whatever the name now leads to, and an oversized
    // file is refused before a byte is read.
    if (!fd.valid() || ::fstat(fd.get(), &status) != 0 || !isRegular(status) ||
        static_cast<std::uint64_t>(status.st_size) > maxBytes) {
        return std::nullopt;
    }
    std::string content;
    char buffer[65536];
    while (true) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        // A signal interrupted the read before any data came, so it is simply repeated.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            return content;
        content.append(buffer, static_cast<std::size_t>(n));
        // The file may grow while it is read.
        if (content.size() > maxBytes)
            return std::nullopt;
    }
}

std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    // A line end at the very end adds no empty line, but one in the middle does: "a\n" gives "a",
    // and "a\n\nb" gives "a", "" and "b".
    while (!text.empty()) {
        const std::size_t lf = text.find('\n');
        std::string_view line = text.substr(0, lf);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.emplace_back(line);
        if (lf == std::string_view::npos)
            break;
        text.remove_prefix(lf + 1);
    }
    return lines;
}

std::optional<std::uint64_t> fileSize(const std::string& path) {
    std::error_code ec;
    const auto size = fs::file_size(resolveName(path), ec);
    if (ec)
        return std::nullopt;
    return size;
}

bool removeFile(const std::string& path) {
    std::error_code ec;
    // A missing file gives false although it is no error. An empty folder is removed as well,
    // unlike in deleteFile.
    return fs::remove(resolveName(path), ec) && !ec;
}

std::optional<std::string> deleteFile(const std::string& path) {
    return deleteExactFile(resolveName(path));
}

std::optional<std::string> deleteExactFile(const std::string& path) {
    const std::error_code error = deletePermanently(path);
    // Both errors mean that the entry does not exist; the second arises when a leading part of the
    // path is a file.
    if (!error || error == std::errc::no_such_file_or_directory ||
        error == std::errc::not_a_directory)
        return std::nullopt;
    return error.message();
}

bool fileExists(const std::string& path) {
    std::error_code ec;
    // symlink_status does not follow links, so a link to nothing still counts as taken.
    return fs::exists(fs::symlink_status(resolveName(path), ec));
}

bool isFolder(const std::string& path) {
    std::error_code ec;
    // Follows links, so a link to a folder counts as one.
    return fs::is_directory(resolveName(path), ec);
}

}  // namespace common
