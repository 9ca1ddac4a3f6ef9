#pragma once

#include <optional>
#include <string>

#include "platform/geometry.h"
#include "platform/picture.h"
#include "platform/screen.h"

namespace platform {

class Control;

// What the clipboard held at one read: its text and its picture, each absent when it held none.
struct ClipboardContent {
    std::optional<std::string> text;
    Picture picture;
    // The size a picture on the clipboard declared when it could not be taken in (too large to
    // decode); absent otherwise.
    std::optional<PixelSize> unreadPictureSize;
};

// The system clipboard. Reads and writes are made on the user-interface thread.
class Clipboard {
  public:
    virtual ~Clipboard() = default;

    // A clipboard watcher control hears of every change of the clipboard made by another
    // program, or by a control of this one (a copy in a text box); the changes this program
    // makes through the calls below are not reported.
    virtual void watch(Control& watcher) = 0;
    virtual void unwatch(Control& watcher) = 0;

    // The text and, with `withPicture`, the picture, read together within a bounded time while
    // the windows keep answering (a handler may run meanwhile, the program may begin to end).
    // Nothing when the clipboard's owner did not give them in time.
    virtual std::optional<ClipboardContent> read(bool withPicture) = 0;

    virtual void clear() = 0;
    virtual bool putText(const std::string& text) = 0;
    virtual bool putPicture(const Picture& picture) = 0;
    // Empties the clipboard and puts the bitmap on it, with the palette when it is not 0, and
    // the text beside it when there is one. On success the clipboard owns both and destroying
    // them is a no-op; false when the clipboard could not be taken, and the caller still owns
    // them.
    virtual bool putBitmap(BitmapHandle bitmap, PaletteHandle palette,
                           const std::optional<std::string>& besideText) = 0;
    // True while what this program put on the clipboard last is the clipboard's content and
    // other programs' requests for it are answered: a paste sent before may paste old content.
    virtual bool offering() = 0;
    // True once another program has fetched the content this program put on the clipboard last
    // (not only asked what it offers): a paste of it has been served.
    virtual bool taken() = 0;
    // Among the programs that pasted this program's contents, those told other kinds than the
    // current content's when they asked last what the clipboard offers: the seconds since the
    // latest of those answers. A program that keeps that answer for a while pastes by it, and
    // asks the current content for what it does not hold.
    virtual std::optional<double> pasterListAge() = 0;
};

}  // namespace platform
