#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/file_service.h"
#include "platform/picture_file.h"

namespace fake {

// A picture reduced to the size, by nearest pixels; the same picture where it is no larger.
platform::Picture scaledDown(const platform::Picture& picture, platform::PixelSize size);

// Pictures load from what the test registers, by exact path, and shown pictures are scaled down
// as the real readers scale them; saves write real files.
class FakeFiles : public platform::Files {
  public:
    void registerPicture(const std::string& path, platform::Picture picture) {
        pictures_[path] = std::move(picture);
    }
    void unregisterPicture(const std::string& path) { pictures_.erase(path); }
    void setMountPoints(std::vector<std::string> mounts) { mounts_ = std::move(mounts); }

    platform::Picture loadPicture(const std::string& path) override {
        const auto it = pictures_.find(path);
        return it == pictures_.end() ? nullptr : it->second;
    }
    platform::Picture loadShownPicture(const std::string& path, const ShownSize& shown) override {
        const platform::Picture picture = loadPicture(path);
        return picture ? scaledDown(picture, shown(picture->widthTwips, picture->heightTwips))
                       : nullptr;
    }
    bool savePictureAsBmp(const platform::Picture& picture, const std::string& path) override {
        return platform::writeBmpFile(picture, path);
    }
    std::vector<std::string> mountPoints() override { return mounts_; }

  private:
    std::map<std::string, platform::Picture> pictures_;
    std::vector<std::string> mounts_{"/"};
};

}  // namespace fake
