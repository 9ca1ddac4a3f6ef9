#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/clipboard.h"
#include "platform/clipboard_watchers.h"
#include "tests/support/fake_screen.h"

namespace fake {

// The clipboard: what another program copies reaches the watchers; what the program puts on it
// is kept for the test to read.
class FakeClipboard : public platform::Clipboard {
  public:
    explicit FakeClipboard(FakeScreen& screen) : screen_(screen) {}

    // Another program changes the clipboard: the watchers hear of it.
    void copyText(const std::string& text);
    void copyPicture(const platform::Picture& picture);
    // A picture that cannot be taken in, only its declared size known, as one too large to decode.
    void copyUnreadablePicture(platform::PixelSize size);
    std::optional<std::string> textNow() const { return text_; }
    platform::Picture pictureNow() const { return picture_; }
    // The palette that came with the clipboard's picture; empty when none did.
    const std::vector<platform::Rgb>& paletteNow() const { return palette_; }
    // The next `count` attempts to take the clipboard fail, as when another program holds it.
    void refuse(int count) { refusals_ = count; }
    // After the next put, the program's content is offered only once it has been asked
    // `looks` times, as by an owner that prepares its data first.
    void offerAfterLooks(int looks) { offerDelay_ = looks; }
    // The next `count` reads find an owner that does not answer in time.
    void mute(int count) { mutedReads_ = count; }
    // Runs inside each read, where the real clipboard lets events through while it waits.
    std::function<void()> duringRead;

    void watch(platform::Control& watcher) override { watchers_.add(watcher); }
    void unwatch(platform::Control& watcher) override { watchers_.remove(watcher); }
    std::optional<platform::ClipboardContent> read(bool withPicture) override;
    void clear() override;
    bool putText(const std::string& text) override;
    bool putPicture(const platform::Picture& picture) override;
    bool putBitmap(platform::BitmapHandle bitmap, platform::PaletteHandle palette,
                   const std::optional<std::string>& besideText) override;
    bool offering() override;
    // Every paste is served at once on the fake desktop.
    bool taken() override { return ours_; }
    // From now on the program that pastes keeps the kinds it was told for a while: each content
    // of another kind than the one before is put `listAge` seconds after it asked.
    void keepListOfKinds(double listAge) { keptListAge_ = listAge; }
    std::optional<double> pasterListAge() override;

  private:
    bool take();

    FakeScreen& screen_;
    platform::ClipboardWatchers watchers_;
    std::optional<std::string> text_;
    platform::Picture picture_;
    std::vector<platform::Rgb> palette_;
    int refusals_ = 0;
    bool ours_ = false;
    int offerDelay_ = 0;
    int looksUntilOffered_ = 0;
    int mutedReads_ = 0;
    std::optional<double> keptListAge_;
    // Whether the content put last and the one before are pictures.
    bool picturePut_ = false;
    bool pictureBefore_ = false;
    std::optional<platform::PixelSize> unreadPicture_;
};

}  // namespace fake
