#include "platform/picture_file.h"

#include "common/bmp_file.h"
#include "common/file_replace.h"

namespace platform {

bool writeBmpFile(const Picture& picture, const std::string& path) {
    if (!picture)
        return false;
    const auto bytes = common::encodeBmp24(picture->width, picture->height, picture->pixels);
    return bytes && common::replaceFile(path, *bytes);
}

}  // namespace platform
