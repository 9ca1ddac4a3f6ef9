#include "common/bmp_file.h"
#include "common/files.h"
#include "platform/qt/qt_desktop.h"

namespace qtdesk {

// The bytes are written beside the target and renamed over it, so a failed save (a full disk, a
// folder that went away) leaves an older file of that name as it was.
bool QtDesktop::savePictureAsBmp(const platform::Picture& picture, const std::string& path) {
    if (!picture)
        return false;
    const auto bytes = common::encodeBmp24(picture->width, picture->height, picture->pixels);
    return bytes && common::replaceFile(path, *bytes);
}

}  // namespace qtdesk
