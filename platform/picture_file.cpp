#include "platform/picture_file.h"

#include <sys/stat.h>

#include "common/bmp_file.h"
#include "common/file_replace.h"

namespace platform {

std::optional<FileStamp> fileStamp(const std::string& path) {
    struct stat info {};
    // Any failure of stat gives nothing, an unreadable folder as well as a missing file.
    if (::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    const auto ns = [](const timespec& time) {
        return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
    };
    return FileStamp{info.st_dev, info.st_ino, info.st_size, ns(info.st_mtim), ns(info.st_ctim)};
}

bool writeBmpFile(const Picture& picture, const std::string& path) {
    if (!picture)
        return false;
    const auto bytes = common::encodeBmp(picture->width, picture->height, picture->pixels,
                                         common::BmpDepth::Bits24);
    return bytes && common::replaceFile(path, *bytes);
}

}  // namespace platform
