#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/control.h"
#include "platform/file_service.h"
#include "platform/picture_file.h"

namespace viewer {

class ViewerContext;

// The show's pictures, read at the size its frame needs: as they stand, only the part of a large
// picture the screen shows; zoomed, the whole picture at the frame's size. The show's next
// picture is read beside the window while the current one is up, so a step onto it is a paint.
class ShowPictures {
  public:
    explicit ShowPictures(ViewerContext& context);

    // The file's picture for the frame as it stands: the one read ahead when it is of that file,
    // unchanged since, and the frame is not zoomed; otherwise read now. nullptr for no picture.
    platform::Picture read(const std::string& path, const platform::Control& frame);
    // Starts reading the file as an unzoomed frame shows it, for the next read.
    void readAhead(const std::string& path);

  private:
    platform::PixelSize screenPixels() const;

    struct Ahead {
        std::string path;
        std::optional<platform::FileStamp> stamp;
        bool done = false;
        platform::Picture picture;
        std::unique_ptr<platform::Files::PictureRequest> reading;
    };
    ViewerContext& context_;
    Ahead ahead_;
};

}  // namespace viewer
