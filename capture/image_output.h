#pragma once

#include <cstdint>
#include <optional>

#include "platform/geometry.h"
#include "platform/picture.h"

namespace capture {

// The largest picture the capture takes: 100 megapixels, 400 MB of pixels in memory.
inline constexpr std::int64_t kLargestCapturePixels = 100'000'000;

class CaptureContext;
class GraphicProgram;
class LastCaptureViewers;
class NameDialogs;

// The image output: the clipboard's picture saved as the next file of the numbered series,
// printed through GRAB2, both, or handed to the graphic program, as the output option says.
class ImageOutput {
  public:
    ImageOutput(CaptureContext& context, LastCaptureViewers& viewers,
                GraphicProgram& graphicProgram, NameDialogs& nameDialogs);

    // The image step of a trigger with the clipboard's picture (nullptr when it held none): the
    // three outputs in order, each where the option calls for it; a step that fails ends the
    // trigger there.
    // A picture the clipboard could not give, known only by its declared size, is reported when
    // that size is beyond what is taken.
    void run(const platform::Picture& picture,
             const std::optional<platform::PixelSize>& unreadSize = std::nullopt);

    // False when the trigger stops: the picture could not be saved, or the program is ending.
    bool SaveNextBitmap(const platform::Picture& picture);
    // False when the page could not be printed. The job is named after the file the capture was
    // saved in, where it was.
    bool PrintCapture(const platform::Picture& picture, const std::string& savedFile = {});

  private:
    // The current picture: the main window's background and GRAB2's picture box.
    void takeClipboardPicture(const platform::Picture& picture);
    void reportTooLarge(platform::PixelSize size);

    CaptureContext& context_;
    LastCaptureViewers& viewers_;
    GraphicProgram& graphicProgram_;
    NameDialogs& nameDialogs_;
};

}  // namespace capture
