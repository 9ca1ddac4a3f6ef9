#pragma once

#include <string>

#include "platform/picture.h"
#include "platform/screen.h"

namespace platform {

class Control;

// The system clipboard. Reads and writes are made on the user-interface thread.
class Clipboard {
  public:
    virtual ~Clipboard() = default;

    // A clipboard watcher control hears of every change of the clipboard made by another
    // program; the changes this program makes through the calls below are not reported.
    virtual void watch(Control& watcher) = 0;
    virtual void unwatch(Control& watcher) = 0;

    virtual bool hasText() = 0;
    virtual std::string text() = 0;
    virtual bool hasPicture() = 0;
    virtual Picture picture() = 0;
    virtual void clear() = 0;
    virtual bool putText(const std::string& text) = 0;
    virtual bool putPicture(const Picture& picture) = 0;
    // Empties the clipboard and puts the bitmap on it, with the palette when it is not 0. On
    // success the clipboard owns both and destroying them is a no-op; false when the clipboard
    // could not be taken, and the caller still owns them.
    virtual bool putBitmap(BitmapHandle bitmap, PaletteHandle palette) = 0;
    // True while what this program put on the clipboard last is the clipboard's content and
    // other programs' requests for it are answered: a paste sent before may paste old content.
    virtual bool offering() = 0;
};

}  // namespace platform
