#include "capture/keyed_paste.h"

#include <algorithm>

#include "capture/capture_context.h"

namespace capture {

namespace {

// The clipboard offers a new content at once on X11 as soon as this program owns the
// selection; the bound covers an owner that encodes a large picture first.
constexpr double kOfferTimeout = 5;
// How often the hand-off looks again while it waits for the clipboard or the focus.
constexpr double kPoll = 0.01;
// The bound on waiting for the word processor's Open dialog, and for a dialog in front of the
// document to go.
constexpr double kDialogTimeout = 10;
// Writer pastes by the kinds it was told the clipboard offers for up to two seconds, so right
// after a picture it would ask a text for a picture, and say the clipboard holds nothing usable.
constexpr double kListKeptSeconds = 2.25;

}  // namespace

KeyedPaste::KeyedPaste(CaptureContext& context, unsigned long document)
    : context_(context), document_(document) {}

KeyedPaste::Step KeyedPaste::picture(const platform::Picture& picture) {
    platform::Clipboard& clipboard = context_.desktop().clipboard();
    clipboard.clear();
    const Step pasted = paste(clipboard.putPicture(picture), 0.3);
    return pasted == Step::Done ? keys("{ESC}") : pasted;
}

KeyedPaste::Step KeyedPaste::text(const std::string& text, double seconds) {
    platform::Clipboard& clipboard = context_.desktop().clipboard();
    clipboard.clear();
    return paste(clipboard.putText(text), seconds);
}

KeyedPaste::Step KeyedPaste::keys(const std::string& keys) {
    const Step focus = focusOnDocument();
    if (focus != Step::Done)
        return focus;
    return context_.desktop().processes().sendKeys(keys) ? Step::Done : Step::Failed;
}

KeyedPaste::Step KeyedPaste::paste(bool put, double seconds) {
    if (!put || !offered())
        return Step::Failed;
    if (!outdatedListsExpired())
        return Step::Ending;
    const Step sent = keys("^v");
    if (sent != Step::Done)
        return sent;
    return context_.wait(seconds) && fetched() ? Step::Done : Step::Ending;
}

KeyedPaste::Step KeyedPaste::focusOnDocument() {
    platform::Processes& processes = context_.desktop().processes();
    // Where the window system does not tell, the keys go where the focus is.
    const auto onDocument = [this, &processes] {
        const auto focus = processes.focusedWindow();
        return !focus || *focus == document_;
    };
    switch (waitUntil(onDocument, kDialogTimeout)) {
        case Outcome::Reached:
            return Step::Done;
        case Outcome::TimedOut:
            return Step::Blocked;
        case Outcome::Ending:
            break;
    }
    return Step::Ending;
}

bool KeyedPaste::focusLeaves() {
    // Writer's first Open dialog of a session takes a second or more to come up, and what is
    // typed before it is lost.
    platform::Processes& processes = context_.desktop().processes();
    return waitUntil([this, &processes] { return processes.focusedWindow() != document_; },
                     kDialogTimeout) != Outcome::Ending;
}

bool KeyedPaste::fetched() {
    // A word processor busy with the last paste asks for this one late: the clipboard is not
    // changed under it before it has fetched what is pasted, or before the time is up.
    platform::Clipboard& clipboard = context_.desktop().clipboard();
    return waitUntil([&clipboard] { return clipboard.taken(); }, kOfferTimeout) != Outcome::Ending;
}

bool KeyedPaste::outdatedListsExpired() {
    const std::optional<double> age = context_.desktop().clipboard().pasterListAge();
    return !age || context_.wait(std::max(0.0, kListKeptSeconds - *age));
}

bool KeyedPaste::offered() {
    platform::Clipboard& clipboard = context_.desktop().clipboard();
    return waitUntil([&clipboard] { return clipboard.offering(); }, kOfferTimeout) ==
           Outcome::Reached;
}

KeyedPaste::Outcome KeyedPaste::waitUntil(const std::function<bool()>& reached, double timeout) {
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
