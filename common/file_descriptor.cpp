/*
 * Writes a buffer in a loop, dropping the bytes each call accepted until nothing is left.
 */
#include "common/file_descriptor.h"

#include <cerrno>

namespace common {

bool writeAll(int fd, std::string_view content) {
    while (!content.empty()) {
        const ssize_t n = ::write(fd, content.data(), content.size());
        if (n < 0 && errno == EINTR)
            continue;
        // Zero counts as failure, since repeating it might never end.
        if (n <= 0)
            return false;
        content.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace common
