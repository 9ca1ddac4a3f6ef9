#include "platform/qt/qt_files.h"

#include "common/files.h"
#include "platform/mounts.h"
#include "platform/picture_file.h"
#include "platform/qt/folder_watch.h"
#include "platform/qt/host/conversions.h"
#include "platform/qt/pictures/picture_reader.h"
#include "platform/qt/qt_screen.h"

namespace qtdesk {

QtFiles::QtFiles(QtScreen& screen) : screen_(screen), watch_(std::make_unique<FolderWatch>()) {}

QtFiles::~QtFiles() = default;

void QtFiles::watchFolder(const std::string& folder, std::function<void()> changed) {
    watch_->watch(qs(folder), std::move(changed));
}

platform::Picture QtFiles::loadPicture(const std::string& path) {
    return loadShownPicture(path, {});
}

platform::Picture QtFiles::loadShownPicture(const std::string& path, const ShownSize& shown) {
    const qtdesk::ShownSize pixels =
        shown ? qtdesk::ShownSize([&shown](double widthTwips, double heightTwips) {
            const platform::PixelSize size = shown(widthTwips, heightTwips);
            return QSize(size.width, size.height);
        })
              : qtdesk::ShownSize();
    const auto loaded = readPictureFile(qs(common::resolveName(path)), screen_.twipsPerPixelX(),
                                        screen_.twipsPerPixelY(), pixels);
    if (!loaded)
        return nullptr;
    // A picture keeps the size its file gives, whatever resolution it was decoded or drawn at.
    return toSizedPicture(loaded->image, loaded->widthTwips, loaded->heightTwips);
}

bool QtFiles::savePictureAsBmp(const platform::Picture& picture, const std::string& path) {
    return platform::writeBmpFile(picture, path);
}

std::vector<std::string> QtFiles::mountPoints() {
    return platform::mountPoints();
}

}  // namespace qtdesk
