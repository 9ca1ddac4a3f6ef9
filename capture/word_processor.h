#pragma once

#include <functional>
#include <optional>
#include <string>

namespace capture {

class CaptureContext;

// The word-processor hand-off: starts the program named in "wordpath.txt" and drives it from
// outside, opening the capture text file in it or pasting the whole picture series into a new
// document, with fixed pauses as the only agreement between the two programs.
class WordProcessor {
  public:
    explicit WordProcessor(CaptureContext& context);

    void ViewTextInWordProcessor();
    void InsertBitmapsInDocument();

    static constexpr const char* kEndMarker =
        "~~*~~*~~*~~*~~*~~* End of this document *~~*~~*~~*~~*~~*~~";

  private:
    bool startWordProcessor();
    // Sends the paste key once the clipboard offers what was put on it (`put` tells whether
    // that worked), then pauses; false when a step failed or the program is ending.
    bool pasteAndPause(bool put, double seconds);
    bool leavePicture();
    bool pasteText(const std::string& text, double seconds);
    // Waits, a bounded time, until another window than `window` has the keyboard focus; false
    // only when the program began to end.
    bool focusLeaves(const std::optional<unsigned long>& window);
    // Waits, a bounded time, until the clipboard offers our content.
    bool offered();
    // Waits until a program that keeps what it was told the clipboard offers no longer goes by
    // what an earlier content offered; false only when the program began to end.
    bool outdatedListsExpired();
    // False only when the program began to end while waiting.
    bool fetched();
    enum class Outcome { Reached, TimedOut, Ending };
    // Waits, for at most `timeout` seconds, until `reached` holds.
    Outcome waitUntil(const std::function<bool()>& reached, double timeout);

    CaptureContext& context_;
};

}  // namespace capture
