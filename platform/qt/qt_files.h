/*
 * Declares the picture and file service, which offers blocking loads beside requests that are read
 * in the background. Both kinds take the pixel scale from the same screen. Background requests
 * differ only in what they read and share readLater for threading, cancelling and delivery.
 */
#pragma once

#include <QThreadPool>
#include <memory>

#include "platform/file_service.h"

namespace qtdesk {

class FolderWatch;
class QtScreen;

class QtFiles : public platform::Files {
  public:
    explicit QtFiles(QtScreen& screen);
    // Waits for the reads under way; their pictures are no longer delivered.
    ~QtFiles() override;

    platform::Picture loadPicture(const std::string& path) override;
    platform::Picture loadShownPicture(const std::string& path, const ShownSize& shown) override;
    platform::Picture loadPicturePart(const std::string& path, platform::PixelSize part) override;
    std::unique_ptr<PictureRequest> requestShownPicture(const std::string& path, ShownSize shown,
                                                        Delivery delivered) override;
    std::unique_ptr<PictureRequest> requestPicturePart(const std::string& path,
                                                       platform::PixelSize part,
                                                       Delivery delivered) override;
    bool savePictureAsBmp(const platform::Picture& picture, const std::string& path) override;
    std::vector<std::string> mountPoints() override;
    void watchFolder(const std::string& folder, std::function<void()> changed) override;

  private:
    // The reading function runs on a pool thread after the caller has returned, so it must own
    // everything it uses.
    std::unique_ptr<PictureRequest> readLater(std::function<platform::Picture()> reading,
                                              Delivery delivered);

    // Not owned; it must outlive this object.
    QtScreen& screen_;
    // Pictures are read a few at a time, beside the user-interface thread.
    QThreadPool readers_;
    // FolderWatch is only declared here, so the destructor has to be defined where the full type
    // is known.
    std::unique_ptr<FolderWatch> watch_;
};

}  // namespace qtdesk
