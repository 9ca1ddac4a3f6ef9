#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/geometry.h"
#include "platform/picture.h"

namespace platform {

// Pictures on disk and the file systems that hold them.
class Files {
  public:
    virtual ~Files() = default;

    // The size in pixels a picture is shown at, given its natural size in twips.
    using ShownSize = std::function<PixelSize(double widthTwips, double heightTwips)>;

    // .bmp, .wmf and .ico with their natural size; nullptr when the file is no readable picture:
    // damaged, past the readers' limits, or no regular file (a named pipe is never waited for).
    virtual Picture loadPicture(const std::string& path) = 0;
    // The same, holding no more pixels than are shown: a bitmap scaled down to the shown size
    // once its natural size is known, a metafile drawn at it. The natural size stays the file's.
    virtual Picture loadShownPicture(const std::string& path, const ShownSize& shown) = 0;
    // The picture at its natural size, holding only its centred part of the size given where it is
    // larger: a bitmap is read there alone, another picture read whole and cut. The natural size
    // stays the file's, and the part says where it lies in it.
    virtual Picture loadPicturePart(const std::string& path, PixelSize part) = 0;
    // A read for later; dropping it cancels it, and its picture is then never delivered.
    class PictureRequest {
      public:
        virtual ~PictureRequest() = default;
    };
    using Delivery = std::function<void(Picture)>;
    // The same read as loadShownPicture, made on a worker thread, so that the window goes on
    // answering; `delivered` gets the picture (nullptr for none) on the user-interface thread,
    // while the request is held, possibly before this returns. `shown` is called on the worker:
    // it may use only what it holds itself.
    virtual std::unique_ptr<PictureRequest> requestShownPicture(const std::string& path,
                                                                ShownSize shown,
                                                                Delivery delivered) = 0;
    // loadPicturePart made on a worker, delivered as requestShownPicture delivers.
    virtual std::unique_ptr<PictureRequest> requestPicturePart(const std::string& path,
                                                               PixelSize part,
                                                               Delivery delivered) = 0;
    // Written whole or not at all: an older file of that name survives a failed save.
    virtual bool savePictureAsBmp(const Picture& picture, const std::string& path) = 0;
    // The drives: mount points of the file systems that hold the user's files, "/" always.
    virtual std::vector<std::string> mountPoints() = 0;
    // Calls `changed` on the event thread soon after files are added to, removed from or renamed
    // in the folder, once for a burst of changes. One folder is watched at a time: a later watch
    // replaces this one. A folder that cannot be watched never calls.
    virtual void watchFolder(const std::string& folder, std::function<void()> changed) = 0;
};

}  // namespace platform
