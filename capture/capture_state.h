#pragma once

#include <string>
#include <utility>

#include "capture/capture_rect.h"

namespace capture {

// The capture program's module-level state: what the features share besides the windows. Each
// value has one reader and the writers the program uses; nothing else changes it.
class CaptureState {
  public:
    // clipboardBusy is 1 while the program drives another program through the clipboard: a
    // hold is taken for the whole hand-off and let go on every way out of it. Hand-offs may
    // overlap (one started from a box of another); the flag stays up until the last ends.
    class [[nodiscard]] ClipboardHold {
      public:
        explicit ClipboardHold(CaptureState& state) : state_(state) { ++state_.clipboardHolds_; }
        ~ClipboardHold() { --state_.clipboardHolds_; }
        ClipboardHold(const ClipboardHold&) = delete;
        ClipboardHold& operator=(const ClipboardHold&) = delete;

      private:
        CaptureState& state_;
    };
    ClipboardHold holdClipboard() { return ClipboardHold(*this); }
    int clipboardBusy() const { return clipboardHolds_ > 0 ? 1 : 0; }

    // The number of the last picture saved in this run: 0 at start, 1 to 999 afterwards.
    int pictureCounter() const { return pictureCounter_; }
    void setPictureCounter(int number) { pictureCounter_ = number; }

    const CaptureRect& captureRect() const { return captureRect_; }
    void setCaptureRect(const CaptureRect& rect) { captureRect_ = rect; }

    const std::string& bitmapBase() const { return bitmapBase_; }
    void setBitmapBase(std::string base) { bitmapBase_ = std::move(base); }
    const std::string& textFile() const { return textFile_; }
    void setTextFile(std::string path) { textFile_ = std::move(path); }

    bool exitConfirmed() const { return exitConfirmed_; }
    void setExitConfirmed(bool confirmed) { exitConfirmed_ = confirmed; }

    int showOnlineHelp() const { return showOnlineHelp_; }
    void setShowOnlineHelp(int value) { showOnlineHelp_ = value; }

    // A tick of continuous capture fell while a capture ran: one more round follows the running
    // one, unless continuous capture stops first.
    bool tickQueued() const { return tickQueued_; }
    void setTickQueued(bool queued) { tickQueued_ = queued; }

    // The closing steps have begun (the closing notice may be up); they cannot be cancelled.
    bool closing() const { return closing_; }
    void beginClosing() { closing_ = true; }

  private:
    int clipboardHolds_ = 0;
    int pictureCounter_ = 0;
    CaptureRect captureRect_;
    std::string bitmapBase_;
    std::string textFile_;
    bool exitConfirmed_ = false;
    int showOnlineHelp_ = 1;
    bool tickQueued_ = false;
    bool closing_ = false;
};

}  // namespace capture
