/*
 * Keeps one clipboard content in memory and plays both sides of it. The copy methods act as
 * another program: they drop ownership and notify the watchers. The put methods act for the
 * program under test: they must first get through take(), and they notify nobody.
 */
#include "tests/support/fake_clipboard.h"

#include <gtest/gtest.h>

#include <utility>

namespace fake {

void FakeClipboard::copyText(const std::string& text) {
    clear();
    text_ = text;
    watchers_.notify();
}

void FakeClipboard::copyPicture(const platform::Picture& picture) {
    clear();
    picture_ = picture;
    watchers_.notify();
}

void FakeClipboard::copyUnreadablePicture(platform::PixelSize size) {
    clear();
    unreadPicture_ = size;
    watchers_.notify();
}

std::optional<platform::ClipboardContent> FakeClipboard::read(bool withPicture) {
    // The owner answers with what it held when asked; events run while the answer travels.
    platform::ClipboardContent content{text_, withPicture ? picture_ : nullptr,
                                       withPicture ? unreadPicture_ : std::nullopt};
    if (duringRead)
        duringRead();
    // A muted read still runs the hook above, and gives no answer at all rather than empty
    // content.
    if (mutedReads_ > 0) {
        --mutedReads_;
        return std::nullopt;
    }
    return content;
}

void FakeClipboard::clear() {
    ours_ = false;
    text_.reset();
    picture_ = nullptr;
    unreadPicture_.reset();
    palette_.clear();
}

// A refusal leaves the old content and its owner untouched.
bool FakeClipboard::take() {
    if (refusals_ > 0) {
        --refusals_;
        return false;
    }
    clear();
    ours_ = true;
    // The delay serves one take only: with 2, offering() says no twice, then yes.
    looksUntilOffered_ = std::exchange(offerDelay_, 0);
    pictureBefore_ = picturePut_;
    picturePut_ = false;
    return true;
}

// Gives an age only when the last two successful puts differ in kind: a picture then a text does,
// two texts do not.
std::optional<double> FakeClipboard::pasterListAge() {
    if (!ours_ || !keptListAge_ || picturePut_ == pictureBefore_)
        return std::nullopt;
    return keptListAge_;
}

bool FakeClipboard::putText(const std::string& text) {
    if (!take())
        return false;
    text_ = text;
    return true;
}

bool FakeClipboard::putPicture(const platform::Picture& picture) {
    if (!take())
        return false;
    picture_ = picture;
    picturePut_ = true;
    return true;
}

bool FakeClipboard::putBitmap(platform::BitmapHandle bitmap, platform::PaletteHandle palette,
                              const std::optional<std::string>& besideText) {
    const bool owned = screen_.bitmapPicture(bitmap) != nullptr;
    EXPECT_TRUE(owned) << "the program hands over a bitmap it does not own";
    // Ownership is tested first, so a foreign handle uses up no refusal; after a refusal the
    // bitmap stays with the screen.
    if (!owned || !take())
        return false;
    picture_ = screen_.takeBitmap(bitmap);
    picturePut_ = true;
    palette_ = screen_.takePalette(palette);
    text_ = besideText;
    return true;
}

bool FakeClipboard::offering() {
    if (looksUntilOffered_ > 0) {
        --looksUntilOffered_;
        return false;
    }
    return ours_;
}

}  // namespace fake
