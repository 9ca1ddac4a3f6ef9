/*
 * Declares the file service; it holds the screen by reference, for the twips per pixel that
 * loading needs, so the screen must outlive it.
 */
#pragma once

#include "platform/file_service.h"

namespace qtdesk {

class QtScreen;

class QtFiles : public platform::Files {
  public:
    explicit QtFiles(QtScreen& screen) : screen_(screen) {}

    platform::Picture loadPicture(const std::string& path) override;
    platform::Picture loadShownPicture(const std::string& path, const ShownSize& shown) override;
    bool savePictureAsBmp(const platform::Picture& picture, const std::string& path) override;
    std::vector<std::string> mountPoints() override;

  private:
    QtScreen& screen_;
};

}  // namespace qtdesk
