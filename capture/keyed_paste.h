#pragma once

#include <functional>
#include <string>

#include "platform/picture.h"

namespace capture {

class CaptureContext;

// Pasting into a word processor that takes nothing but plain pictures and text: each content
// put on the clipboard, then Ctrl+V typed into the document window, with the fixed pauses. Keys
// go only to that window: while another one (a dialog) has the focus, a step waits a bounded
// time for it to come back and is blocked after.
class KeyedPaste {
  public:
    KeyedPaste(CaptureContext& context, unsigned long document);

    enum class Step {
        Done,
        Failed,   // the clipboard or the keys did not work
        Blocked,  // another window kept the focus
        Ending,   // the program began to end meanwhile
    };
    // The picture, then Esc back into the text, as a word processor that keeps a pasted
    // picture selected needs.
    Step picture(const platform::Picture& picture);
    Step text(const std::string& text, double seconds);
    // Keys for the document window; Done once they were sent.
    Step keys(const std::string& keys);
    // Waits, a bounded time, until another window than the document has the focus, as a dialog
    // the keys opened takes it.
    bool focusLeaves();

  private:
    Step paste(bool put, double seconds);
    Step focusOnDocument();
    // Waits until the clipboard offers what was put on it, and until a program that keeps
    // what it was told the clipboard offers no longer goes by an earlier content's kinds.
    bool offered();
    bool outdatedListsExpired();
    // False only when the program began to end while waiting.
    bool fetched();
    enum class Outcome { Reached, TimedOut, Ending };
    // Waits, for at most `timeout` seconds, until `reached` holds.
    Outcome waitUntil(const std::function<bool()>& reached, double timeout);

    CaptureContext& context_;
    unsigned long document_;
};

}  // namespace capture
