#include "common/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/file_descriptor.h"
#include "common/files.h"

namespace common {

namespace {

bool endsWithCrLf(int fd, off_t size) {
    char end[2];
    return size >= 2 && ::pread(fd, end, sizeof end, size - 2) == 2 && end[0] == '\r' &&
           end[1] == '\n';
}

}  // namespace

bool appendRecord(const std::string& path, std::string_view record) {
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
    std::string content;
    if (before > 0 && !endsWithCrLf(fd.get(), before))
        content = kCrLf;
    content += record;
    if (!writeAll(fd.get(), content)) {
        // Whatever part of the record reached the file goes again.
        ::ftruncate(fd.get(), before);
        return false;
    }
    return fd.close();
}

}  // namespace common
