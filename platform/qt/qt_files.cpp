/*
 * Loads pictures either at once or on a small pool of reader threads, and passes saving, mount
 * points and folder watching on to helpers. An asynchronous request goes through readLater: a
 * worker decodes the picture, then queues its delivery to the application's thread, whose event
 * loop must run for it to arrive. The caller's request object and the worker share one
 * PendingRead. Destroying the request clears its flag, which is how a read is cancelled.
 */
#include "platform/qt/qt_files.h"

#include <QCoreApplication>
#include <QThread>
#include <algorithm>
#include <atomic>

#include "common/files.h"
#include "platform/mounts.h"
#include "platform/picture_file.h"
#include "platform/qt/folder_watch.h"
#include "platform/qt/host/conversions.h"
#include "platform/qt/pictures/picture_reader.h"
#include "platform/qt/qt_screen.h"

namespace qtdesk {

namespace {

// Shared by the request handed out and the read on its worker; only the flag crosses threads.
struct PendingRead {
    // Tested twice: before the read, to spare the work, and again on the application's thread just
    // before delivery.
    std::atomic<bool> wanted{true};
    platform::Files::Delivery delivered;
};

class QtPictureRequest : public platform::Files::PictureRequest {
  public:
    explicit QtPictureRequest(std::shared_ptr<PendingRead> read) : read_(std::move(read)) {}
    // When the request is destroyed on the application's thread, no delivery can follow, because
    // the last test of the flag runs on that same thread.
    ~QtPictureRequest() override { read_->wanted = false; }

  private:
    std::shared_ptr<PendingRead> read_;
};

// A picture keeps the size its file gives, whatever resolution it was decoded or drawn at, and
// the place of its part.
platform::Picture toPicture(const std::optional<LoadedPicture>& loaded) {
    if (!loaded)
        return nullptr;
    platform::Picture picture =
        toSizedPicture(loaded->image, loaded->widthTwips, loaded->heightTwips);
    if (picture && !loaded->offset.isNull()) {
        // The offset is set on a copy, so the picture that toSizedPicture returned stays
        // unchanged. A null offset needs no copy.
        auto placed = std::make_shared<platform::PictureData>(*picture);
        placed->left = loaded->offset.x();
        placed->top = loaded->offset.y();
        return placed;
    }
    return picture;
}

// More readers than this only compete for the memory bus and the disk.
constexpr int kMostReaders = 4;

}  // namespace

QtFiles::QtFiles(QtScreen& screen) : screen_(screen), watch_(std::make_unique<FolderWatch>()) {
    // idealThreadCount may report 1 when the count is unknown. Two cores give two readers, sixteen
    // give four.
    readers_.setMaxThreadCount(std::clamp(QThread::idealThreadCount(), 1, kMostReaders));
}

QtFiles::~QtFiles() {
    // Drops the reads that have not started, whose deliveries are then never called; waitForDone
    // blocks until the running ones finish.
    readers_.clear();
    readers_.waitForDone();
}

std::unique_ptr<platform::Files::PictureRequest> QtFiles::requestShownPicture(
    const std::string& path, ShownSize shown, Delivery delivered) {
    // The screen is asked here, on the calling thread, and the worker gets plain numbers; it must
    // not touch screen_ itself.
    const double twipsX = screen_.twipsPerPixelX();
    const double twipsY = screen_.twipsPerPixelY();
    // The path is copied and shown is moved in, because the read may start after this call has
    // returned. The shown function is called from the worker, so it must not use user-interface
    // objects.
    return readLater(
        [path, shown = std::move(shown), twipsX, twipsY] {
            const auto loaded = readPictureFile(qs(common::resolveName(path)), twipsX, twipsY,
                                                [&shown](double widthTwips, double heightTwips) {
                                                    const platform::PixelSize size =
                                                        shown(widthTwips, heightTwips);
                                                    return QSize(size.width, size.height);
                                                });
            return toPicture(loaded);
        },
        std::move(delivered));
}

std::unique_ptr<platform::Files::PictureRequest> QtFiles::requestPicturePart(
    const std::string& path, platform::PixelSize part, Delivery delivered) {
    const double twipsX = screen_.twipsPerPixelX();
    const double twipsY = screen_.twipsPerPixelY();
    return readLater(
        [path, part, twipsX, twipsY] {
            return toPicture(readPicturePart(qs(common::resolveName(path)), twipsX, twipsY,
                                             QSize(part.width, part.height)));
        },
        std::move(delivered));
}

std::unique_ptr<platform::Files::PictureRequest> QtFiles::readLater(
    std::function<platform::Picture()> reading, Delivery delivered) {
    // The caller must keep the returned request: dropping it at once cancels the read.
    auto read = std::make_shared<PendingRead>();
    read->delivered = std::move(delivered);
    readers_.start([read, reading = std::move(reading)] {
        if (!read->wanted)
            return;
        platform::Picture picture = reading();
        // Queued even if the picture could not be read; the delivery then receives a null picture.
        // Called from the application's thread, the caller therefore holds its request before any
        // delivery runs.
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

platform::Picture QtFiles::loadPicturePart(const std::string& path, platform::PixelSize part) {
    return toPicture(readPicturePart(qs(common::resolveName(path)), screen_.twipsPerPixelX(),
                                     screen_.twipsPerPixelY(), QSize(part.width, part.height)));
}

void QtFiles::watchFolder(const std::string& folder, std::function<void()> changed) {
    watch_->watch(qs(folder), std::move(changed));
}

platform::Picture QtFiles::loadPicture(const std::string& path) {
    return loadShownPicture(path, {});
}

platform::Picture QtFiles::loadShownPicture(const std::string& path, const ShownSize& shown) {
    // An empty shown must stay empty: wrapped in a lambda it would look callable and throw when
    // called. Capturing by reference works because the read finishes before this method returns.
    const qtdesk::ShownSize pixels =
        shown ? qtdesk::ShownSize([&shown](double widthTwips, double heightTwips) {
            const platform::PixelSize size = shown(widthTwips, heightTwips);
            return QSize(size.width, size.height);
        })
              : qtdesk::ShownSize();
    return toPicture(readPictureFile(qs(common::resolveName(path)), screen_.twipsPerPixelX(),
                                     screen_.twipsPerPixelY(), pixels));
}

bool QtFiles::savePictureAsBmp(const platform::Picture& picture, const std::string& path) {
    return platform::writeBmpFile(picture, path);
}

std::vector<std::string> QtFiles::mountPoints() {
    return platform::mountPoints();
}

}  // namespace qtdesk
