#include "platform/qt/qt_files.h"

#include "common/files.h"
#include "platform/mounts.h"
#include "platform/picture_file.h"
#include "platform/qt/conversions.h"
#include "platform/qt/pictures/picture_reader.h"
#include "platform/qt/qt_screen.h"

namespace qtdesk {

platform::Picture QtFiles::loadPicture(const std::string& path) {
    const auto loaded = readPictureFile(qs(common::resolveName(path)), screen_.twipsPerPixelX(),
                                        screen_.twipsPerPixelY());
    if (!loaded)
        return nullptr;
    // A metafile keeps the size its header gives, whatever resolution it was drawn at.
    return toSizedPicture(loaded->image, loaded->widthTwips, loaded->heightTwips);
}

bool QtFiles::savePictureAsBmp(const platform::Picture& picture, const std::string& path) {
    return platform::writeBmpFile(picture, path);
}

std::vector<std::string> QtFiles::mountPoints() {
    return platform::mountPoints();
}

}  // namespace qtdesk
