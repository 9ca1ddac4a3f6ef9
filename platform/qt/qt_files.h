#pragma once

#include <memory>

#include "platform/file_service.h"

namespace qtdesk {

class FolderWatch;
class QtScreen;

class QtFiles : public platform::Files {
  public:
    explicit QtFiles(QtScreen& screen);
    ~QtFiles() override;

    platform::Picture loadPicture(const std::string& path) override;
    platform::Picture loadShownPicture(const std::string& path, const ShownSize& shown) override;
    bool savePictureAsBmp(const platform::Picture& picture, const std::string& path) override;
    std::vector<std::string> mountPoints() override;
    void watchFolder(const std::string& folder, std::function<void()> changed) override;

  private:
    QtScreen& screen_;
    std::unique_ptr<FolderWatch> watch_;
};

}  // namespace qtdesk
