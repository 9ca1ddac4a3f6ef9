#pragma once

#include <functional>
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

    // How many times a picture was read whole, as the show reads them.
    int wholeReads() const { return wholeReads_; }
    // Runs as each picture is read whole, with its path: the user may act meanwhile.
    void whenPictureLoaded(std::function<void(const std::string& path)> listener) {
        loadListener_ = std::move(listener);
    }

    platform::Picture loadPicture(const std::string& path) override {
        ++wholeReads_;
        if (loadListener_)
            loadListener_(path);
        return find(path);
    }
    platform::Picture loadShownPicture(const std::string& path, const ShownSize& shown) override {
        const platform::Picture picture = find(path);
        return picture ? scaledDown(picture, shown(picture->widthTwips, picture->heightTwips))
                       : nullptr;
    }
    bool savePictureAsBmp(const platform::Picture& picture, const std::string& path) override {
        return platform::writeBmpFile(picture, path);
    }
    std::vector<std::string> mountPoints() override { return mounts_; }

  private:
    platform::Picture find(const std::string& path) const {
        const auto it = pictures_.find(path);
        return it == pictures_.end() ? nullptr : it->second;
    }

    std::map<std::string, platform::Picture> pictures_;
    int wholeReads_ = 0;
    std::function<void(const std::string&)> loadListener_;
    std::vector<std::string> mounts_{"/"};
};

}  // namespace fake
