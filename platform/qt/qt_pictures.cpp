#include "common/files.h"
#include "platform/qt/conversions.h"
#include "platform/qt/pictures/picture_reader.h"
#include "platform/qt/qt_desktop.h"

namespace qtdesk {

platform::Picture QtDesktop::loadPicture(const std::string& path) {
    const auto loaded =
        readPictureFile(qs(common::resolveName(path)), twipsPerPixelX(), twipsPerPixelY());
    if (!loaded)
        return nullptr;
    // A metafile keeps the size its header gives, whatever resolution it was drawn at.
    return toSizedPicture(loaded->image, loaded->widthTwips, loaded->heightTwips);
}

}  // namespace qtdesk
