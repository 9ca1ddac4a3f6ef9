#include "platform/qt/qt_files.h"

#include <QCoreApplication>
#include <QThread>
#include <algorithm>
#include <atomic>

#include "common/files.h"
#include "platform/mounts.h"
#include "platform/picture_file.h"
#include "platform/qt/host/conversions.h"
#include "platform/qt/pictures/picture_reader.h"
#include "platform/qt/qt_screen.h"

namespace qtdesk {

namespace {

// Shared by the request handed out and the read on its worker; only the flag crosses threads.
struct PendingRead {
    std::atomic<bool> wanted{true};
    platform::Files::Delivery delivered;
};

class QtPictureRequest : public platform::Files::PictureRequest {
  public:
    explicit QtPictureRequest(std::shared_ptr<PendingRead> read) : read_(std::move(read)) {}
    ~QtPictureRequest() override { read_->wanted = false; }

  private:
    std::shared_ptr<PendingRead> read_;
};

// More readers than this only compete for the memory bus and the disk.
constexpr int kMostReaders = 4;

}  // namespace

QtFiles::QtFiles(QtScreen& screen) : screen_(screen) {
    readers_.setMaxThreadCount(std::clamp(QThread::idealThreadCount(), 1, kMostReaders));
}

QtFiles::~QtFiles() {
    readers_.clear();
    readers_.waitForDone();
}

std::unique_ptr<platform::Files::PictureRequest> QtFiles::requestShownPicture(
    const std::string& path, ShownSize shown, Delivery delivered) {
    auto read = std::make_shared<PendingRead>();
    read->delivered = std::move(delivered);
    const double twipsX = screen_.twipsPerPixelX();
    const double twipsY = screen_.twipsPerPixelY();
    readers_.start([read, path, shown = std::move(shown), twipsX, twipsY] {
        if (!read->wanted)
            return;
        const auto loaded = readPictureFile(qs(common::resolveName(path)), twipsX, twipsY,
                                            [&shown](double widthTwips, double heightTwips) {
                                                const platform::PixelSize size =
                                                    shown(widthTwips, heightTwips);
                                                return QSize(size.width, size.height);
                                            });
        platform::Picture picture =
            loaded ? toSizedPicture(loaded->image, loaded->widthTwips, loaded->heightTwips)
                   : nullptr;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [read, picture = std::move(picture)] {
                if (read->wanted)
                    read->delivered(picture);
            },
            Qt::QueuedConnection);
    });
    return std::make_unique<QtPictureRequest>(std::move(read));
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
