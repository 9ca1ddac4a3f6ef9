#pragma once

#include <optional>
#include <string>

#include "capture/bitmap_record.h"
#include "capture/capture_rect.h"
#include "capture/resize_window.h"
#include "platform/loaded.h"

namespace capture {

// The bitmap engine `BITMAP`: grabs screen areas into records and hands them to the clipboard.
// It keeps the long-lived `lastCaptureRecord` and the hidden window `resize`.
class BitmapEngine {
  public:
    BitmapEngine(platform::Desktop& desktop, std::string appTitle);

    // Fills the record with the area of the whole screen.
    void CaptureBmp(const CaptureRect& rect, BitmapRecord& record);
    // Lets the user drag a rectangle anywhere on the screen and writes it into `rect`; false,
    // with `rect` as it was, when the mouse could not be taken or the program began to end.
    [[nodiscard]] bool DragCaptureRect(CaptureRect& rect);
    // Puts the record's bitmap on the clipboard, with the text beside it when there is one.
    void Bmp2Clip(BitmapRecord& record,
                  const std::optional<std::string>& besideText = std::nullopt);
    void ReleaseBmp(BitmapRecord& record);
    static void CopyBmp(const BitmapRecord& source, BitmapRecord& destination);

    // The record of the last area capture; it lives for the whole run.
    BitmapRecord& lastCaptureRecord() { return lastCaptureRecord_; }

    // The hidden window, made the first time its handle is needed; nullptr before and after it
    // was closed.
    ResizeWindow* resizeWindow() const { return resize_.get(); }
    // Closes the hidden window with the program's other windows; the last record no longer
    // names it.
    void closeResizeWindow();

  private:
    ResizeWindow& resize();
    void message(const std::string& text);

    platform::Desktop& desktop_;
    std::string appTitle_;
    BitmapRecord lastCaptureRecord_;
    platform::Loaded<ResizeWindow> resize_;
};

}  // namespace capture
