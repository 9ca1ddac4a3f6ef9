#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/file_service.h"
#include "platform/picture_file.h"

namespace fake {

// Pictures load from what the test registers, by exact path; saves write real files.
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
    bool savePictureAsBmp(const platform::Picture& picture, const std::string& path) override {
        return platform::writeBmpFile(picture, path);
    }
    std::vector<std::string> mountPoints() override { return mounts_; }

  private:
    std::map<std::string, platform::Picture> pictures_;
    std::vector<std::string> mounts_{"/"};
};

}  // namespace fake
