#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/file_service.h"
#include "platform/picture_file.h"

namespace fake {

// A picture reduced to the size, by nearest pixels; the same picture where it is no larger.
platform::Picture scaledDown(const platform::Picture& picture, platform::PixelSize size);
// The centred part of that size of a picture; the same picture where it is no larger.
platform::Picture partOf(const platform::Picture& picture, platform::PixelSize size);

// Pictures load from what the test registers, by exact path, and shown pictures are scaled down
// as the real readers scale them; saves write real files.
class FakeFiles : public platform::Files {
  public:
    void registerPicture(const std::string& path, platform::Picture picture) {
        pictures_[path] = std::move(picture);
    }
    void unregisterPicture(const std::string& path) { pictures_.erase(path); }
    void setMountPoints(std::vector<std::string> mounts) { mounts_ = std::move(mounts); }

    // How many times a picture was read at its natural size, whole or in part, as the show reads
    // them.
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
    // The centred part of the registered picture, placed where it lies in the whole.
    platform::Picture loadPicturePart(const std::string& path, platform::PixelSize part) override {
        ++wholeReads_;
        const platform::Picture picture = find(path);
        return picture ? partOf(picture, part) : nullptr;
    }
    // Read as loadShownPicture and loadPicturePart read, at once, unless held: then each waits,
    // in order, for the test to finish it.
    std::unique_ptr<PictureRequest> requestShownPicture(const std::string& path, ShownSize shown,
                                                        Delivery delivered) override;
    std::unique_ptr<PictureRequest> requestPicturePart(const std::string& path,
                                                       platform::PixelSize part,
                                                       Delivery delivered) override;
    void holdRequests(bool hold) { holdRequests_ = hold; }
    // Reads and delivers the oldest held request; false when none waits. A cancelled one is read
    // and never delivered.
    bool finishRequest();
    int heldRequests() const { return static_cast<int>(held_.size()); }

    bool savePictureAsBmp(const platform::Picture& picture, const std::string& path) override {
        return platform::writeBmpFile(picture, path);
    }
    std::vector<std::string> mountPoints() override { return mounts_; }
    void watchFolder(const std::string& folder, std::function<void()> changed) override {
        watched_ = folder;
        changed_ = std::move(changed);
    }

    // The folder watched last, and what the watch does once the test has changed it.
    const std::string& watchedFolder() const { return watched_; }
    void watchedFolderChanged() const {
        if (changed_)
            changed_();
    }

  private:
    platform::Picture find(const std::string& path) const {
        const auto it = pictures_.find(path);
        return it == pictures_.end() ? nullptr : it->second;
    }

    struct Held;
    std::unique_ptr<PictureRequest> readLater(std::function<platform::Picture()> reading,
                                              Delivery delivered);
    std::map<std::string, platform::Picture> pictures_;
    bool holdRequests_ = false;
    std::deque<std::shared_ptr<Held>> held_;
    int wholeReads_ = 0;
    std::function<void(const std::string&)> loadListener_;
    std::vector<std::string> mounts_{"/"};
    std::string watched_;
    std::function<void()> changed_;
};

}  // namespace fake
