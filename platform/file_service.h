#pragma once

#include <string>
#include <vector>

#include "platform/picture.h"

namespace platform {

// Pictures on disk and the file systems that hold them.
class Files {
  public:
    virtual ~Files() = default;

    // .bmp, .wmf and .ico with their natural size; nullptr when the file is no readable picture.
    virtual Picture loadPicture(const std::string& path) = 0;
    // Written whole or not at all: an older file of that name survives a failed save.
    virtual bool savePictureAsBmp(const Picture& picture, const std::string& path) = 0;
    // The drives: mount points of the file systems that hold the user's files, "/" always.
    virtual std::vector<std::string> mountPoints() = 0;
};

}  // namespace platform
