#include "capture/word_processor.h"

#include <algorithm>
#include <optional>

#include "capture/bitmap_series.h"
#include "capture/capture_context.h"
#include "capture/hand_off_program.h"

namespace capture {

namespace {

constexpr const char* kDefaultWordProcessor = "/usr/bin/libreoffice --writer";
// The clipboard offers a new content at once on X11 as soon as this program owns the
// selection; the bound covers an owner that encodes a large picture first.
constexpr double kOfferTimeout = 5;
// How often the hand-off looks again while it waits for the clipboard or the focus.
constexpr double kPoll = 0.01;
// The bound on waiting for the Open dialog; without one the path is typed as it is.
constexpr double kDialogTimeout = 10;
// Writer pastes by the kinds it was told the clipboard offers for up to two seconds, so right
// after a picture it would ask a text for a picture, and say the clipboard holds nothing usable.
constexpr double kListKeptSeconds = 2.25;

}  // namespace

WordProcessor::WordProcessor(CaptureContext& context) : context_(context) {}

bool WordProcessor::startWordProcessor() {
    const std::string file = context_.paths().programFolder + "/wordpath.txt";
    return startHandOffProgram(
        context_,
        {file, file, kDefaultWordProcessor,
         std::string("Please type in the correct MSWord path. Example: ") + kDefaultWordProcessor,
         "Please contact system administrator for correct MSWord path."});
}

void WordProcessor::ViewTextInWordProcessor() {
    const auto busy = context_.state().holdClipboard();
    // Taken now: a command run from the menu during a pause may change it.
    const std::string textFile = context_.state().textFile();
    platform::Processes& processes = context_.desktop().processes();
    if (!startWordProcessor() || !context_.wait(0.5))
        return;
    // "%fo" is Alt+F, O: File > Open; the path goes into the Open dialog as typed text.
    const std::optional<unsigned long> document = processes.focusedWindow();
    if (!processes.sendKeys("%fo") || !context_.wait(0.2) || !focusLeaves(document) ||
        !processes.typeText(textFile) || !context_.wait(0.5))
        return;
    if (processes.sendKeys("{ENTER}"))
        static_cast<void>(context_.wait(0.2));
}

void WordProcessor::InsertBitmapsInDocument() {
    const auto busy = context_.state().holdClipboard();
    const std::string base = context_.state().bitmapBase();
    if (!startWordProcessor() || !context_.wait(0.5))
        return;
    platform::Clipboard& clipboard = context_.desktop().clipboard();
    // Up to the first number without a readable picture, or the first step that fails.
    for (int number = 1; number <= kLastPictureNumber; ++number) {
        const std::string file = seriesFileName(base, number);
        clipboard.clear();
        const platform::Picture picture = context_.desktop().files().loadPicture(file);
        if (!picture || !pasteAndPause(clipboard.putPicture(picture), 0.3) || !leavePicture() ||
            !pasteText("\r" + file + "\n\r", 0.1))
            break;
    }
    if (!context_.ending())
        pasteText(kEndMarker, 0.1);
    // Neither the last name nor a picture stays behind, whichever way the command ends.
    clipboard.clear();
}

bool WordProcessor::pasteAndPause(bool put, double seconds) {
    return put && offered() && outdatedListsExpired() &&
           context_.desktop().processes().sendKeys("^v") && context_.wait(seconds) && fetched();
}

bool WordProcessor::leavePicture() {
    // Writer keeps a pasted picture selected, and a paste onto a selected picture is dropped:
    // Esc takes the cursor back into the text, after the picture. Word processors that move on
    // by themselves take the key as nothing.
    return context_.desktop().processes().sendKeys("{ESC}");
}

bool WordProcessor::pasteText(const std::string& text, double seconds) {
    platform::Clipboard& clipboard = context_.desktop().clipboard();
    clipboard.clear();
    return pasteAndPause(clipboard.putText(text), seconds);
}

bool WordProcessor::fetched() {
    // A word processor busy with the last paste asks for this one late: the clipboard is not
    // changed under it before it has fetched what is pasted, or before the time is up.
    platform::Clipboard& clipboard = context_.desktop().clipboard();
    return waitUntil([&clipboard] { return clipboard.taken(); }, kOfferTimeout) != Outcome::Ending;
}

bool WordProcessor::outdatedListsExpired() {
    const std::optional<double> age = context_.desktop().clipboard().pasterListAge();
    return !age || context_.wait(std::max(0.0, kListKeptSeconds - *age));
}

bool WordProcessor::focusLeaves(const std::optional<unsigned long>& window) {
    // Writer's first Open dialog of a session takes a second or more to come up, and what is
    // typed before it is lost.
    platform::Processes& processes = context_.desktop().processes();
    return waitUntil([&processes, &window] { return processes.focusedWindow() != window; },
                     kDialogTimeout) != Outcome::Ending;
}

bool WordProcessor::offered() {
    platform::Clipboard& clipboard = context_.desktop().clipboard();
    return waitUntil([&clipboard] { return clipboard.offering(); }, kOfferTimeout) ==
           Outcome::Reached;
}

WordProcessor::Outcome WordProcessor::waitUntil(const std::function<bool()>& reached,
                                                double timeout) {
    platform::Clock& clock = context_.desktop().clock();
    const double deadline = clock.elapsedSeconds() + timeout;
    while (!reached()) {
        if (clock.elapsedSeconds() >= deadline)
            return Outcome::TimedOut;
        if (!context_.wait(kPoll))
            return Outcome::Ending;
    }
    return Outcome::Reached;
}

}  // namespace capture
