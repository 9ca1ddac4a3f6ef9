/*
 * Plays the desktop in memory: the test queues answers and sets up screen, clipboard, pictures and
 * programs, and what the program then asks for is checked against the queues or recorded.
 * advance() moves the time and ticks the timers, while processEvents() brings maximised forms to
 * their full size. Forms, timers and watchers are held as plain pointers, so each must be reported
 * gone before it is destroyed. Bitmaps and palettes sit in tables under handles given by
 * grabScreen() and createPalette(), and putClipboardBitmap() moves them from there to the
 * clipboard.
 */
#include "tests/support/fake_desktop.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "common/bmp_file.h"
#include "common/files.h"
#include "common/key_notation.h"

namespace fake {

using platform::Answer;

namespace {

// An expected text ending in "*" matches every text that starts with the rest.
bool matches(const std::string& expected, const std::string& actual) {
    // A lone "*" leaves an empty start and so matches any text; "Save*" matches "Save changes?"
    // but not "Not saved".
    if (!expected.empty() && expected.back() == '*') {
        // Searching backwards from position 0 can find the start of the text only, never a later
        // place.
        return actual.rfind(expected.substr(0, expected.size() - 1), 0) == 0;
    }
    return expected == actual;
}

}  // namespace

FakeDesktop::FakeDesktop() = default;

FakeDesktop::~FakeDesktop() = default;

// Answers are used in the order they were queued, but each kind has its own queue: the order
// between a message box and an input box is not checked.
void FakeDesktop::expectMessage(std::string text, Answer answer) {
    expectedMessages_.push_back({std::move(text), answer});
}

void FakeDesktop::expectInput(std::string prompt, std::string answer) {
    expectedInputs_.push_back({std::move(prompt), std::move(answer)});
}

void FakeDesktop::expectFileDialog(std::string title, platform::FileDialogResult result) {
    expectedDialogs_.push_back({std::move(title), std::move(result)});
}

// Finds boxes that were expected but never shown; a box too many fails the test at once, where it
// is shown.
bool FakeDesktop::allAnswersUsed() const {
    return expectedMessages_.empty() && expectedInputs_.empty() && expectedDialogs_.empty();
}

// Forms are searched in order of creation, so the oldest wins where several share a name; null
// when none has it.
platform::Form* FakeDesktop::findForm(const std::string& name) const {
    for (platform::Form* form : forms_) {
        if (form->name() == name)
            return form;
    }
    return nullptr;
}

// Clearing first keeps an older picture or palette from staying beside the text, and the watchers
// are told last so that they can read the new content. Refusals do not apply here, only to what
// the program puts.
void FakeDesktop::copyText(const std::string& text) {
    clearClipboard();
    clipboardText_ = text;
    notifyWatchers();
}

void FakeDesktop::copyPicture(const platform::Picture& picture) {
    clearClipboard();
    clipboardPicture_ = picture;
    notifyWatchers();
}

void FakeDesktop::notifyWatchers() {
    // A watcher may add or remove watchers while it is told, so the round walks a copy. The search
    // in the live list skips one removed meanwhile, whose pointer may be dead; one added meanwhile
    // waits for the next change.
    const auto watchers = watchers_;
    for (platform::Control* watcher : watchers) {
        if (std::find(watchers_.begin(), watchers_.end(), watcher) != watchers_.end()) {
            watcher->clipboardChanged();
        }
    }
}

// Fires the earliest due timer again and again until none is due by the target. With timers of 500
// and 750 ms set at 0, advance(1) ticks at 0.5, 0.75 and 1.0.
void FakeDesktop::advance(double seconds) {
    const double target = now_ + seconds;
    while (true) {
        platform::Timer* next = nullptr;
        double due = target;
        for (auto& [timer, state] : timers_) {
            // Starting from the target with "<=" lets a timer due exactly then still fire. Of two
            // due together the one visited last goes first; the other follows in the next round.
            if (timer->ticking() && state.due <= due) {
                due = state.due;
                next = timer;
            }
        }
        if (!next)
            break;
        // Time does not run backwards: a timer found overdue fires at the present time.
        now_ = std::max(now_, due);
        // The next due time is set before the tick, because the tick may change the interval or
        // destroy the timer; the entry is not touched afterwards. It counts from now, so missed
        // ticks are not made up.
        timers_[next].due = now_ + next->interval() / 1000.0;
        next->tick();
    }
    // A tick may itself have moved the clock past the target, which must not be undone.
    now_ = std::max(now_, target);
}

void FakeDesktop::formCreated(platform::Form& form) {
    forms_.push_back(&form);
}

void FakeDesktop::formDestroyed(platform::Form& form) {
    forms_.erase(std::remove(forms_.begin(), forms_.end(), &form), forms_.end());
}

// A change starts a full interval from now and adds the timer if it was unknown. A stopped timer
// has an entry too, which advance() passes over by asking ticking().
void FakeDesktop::timerChanged(platform::Timer& timer) {
    timers_[&timer].due = now_ + timer.interval() / 1000.0;
}

// Needed before the timer goes, as advance() calls each timer in the table.
void FakeDesktop::timerDestroyed(platform::Timer& timer) {
    timers_.erase(&timer);
}

void FakeDesktop::watchClipboard(platform::Control& watcher) {
    watchers_.push_back(&watcher);
}

// Removes every entry of the watcher, should it have been added twice; doing so from within
// clipboardChanged() is fine, since notifyWatchers() walks a copy.
void FakeDesktop::unwatchClipboard(platform::Control& watcher) {
    watchers_.erase(std::remove(watchers_.begin(), watchers_.end(), &watcher), watchers_.end());
}

Answer FakeDesktop::messageBox(const std::string& text, platform::Buttons buttons,
                               platform::Icon icon, const std::string& title) {
    // Recorded before the queue is looked at, so an unexpected box can be read back too.
    messages_.push_back({text, buttons, icon, title});
    if (expectedMessages_.empty()) {
        ADD_FAILURE() << "unexpected message box: " << text;
        // The failure does not stop the program, so it needs an answer: Ok where that is the only
        // button, else Cancel.
        return buttons == platform::Buttons::Ok ? Answer::Ok : Answer::Cancel;
    }
    const ExpectedMessage expected = expectedMessages_.front();
    expectedMessages_.pop_front();
    // A wrong text fails the test but still uses up its answer, so the later answers stay in step
    // with their boxes.
    EXPECT_TRUE(matches(expected.text, text))
        << "expected box: " << expected.text << "\nshown box: " << text;
    return expected.answer;
}

// Title and default text play no part: the queued answer is returned as it is, and an unexpected
// box gives an empty text.
std::string FakeDesktop::inputBox(const std::string& prompt, const std::string&,
                                  const std::string&) {
    if (expectedInputs_.empty()) {
        ADD_FAILURE() << "unexpected input box: " << prompt;
        return "";
    }
    const ExpectedInput expected = expectedInputs_.front();
    expectedInputs_.pop_front();
    EXPECT_TRUE(matches(expected.prompt, prompt))
        << "expected input box: " << expected.prompt << "\nshown input box: " << prompt;
    return expected.answer;
}

platform::FileDialogResult FakeDesktop::fileDialog(const platform::FileDialogRequest& request) {
    fileDialogs_.push_back(request);
    if (expectedDialogs_.empty()) {
        ADD_FAILURE() << "unexpected file dialog: " << request.title;
        return {request.fileName};
    }
    ExpectedDialog expected = expectedDialogs_.front();
    expectedDialogs_.pop_front();
    // Titles are compared whole; a "*" at the end has no special meaning here.
    EXPECT_EQ(expected.title, request.title);
    return expected.result;
}

void FakeDesktop::showHelp(const std::string& file, int command, const std::string& keyword) {
    helps_.push_back({file, command, keyword});
}

void FakeDesktop::clearClipboard() {
    clipboardText_.reset();
    clipboardPicture_ = nullptr;
    clipboardPalette_.clear();
}

// Must succeed before anything is put. A refusal leaves the old content in place: with two
// refusals set, two puts fail and change nothing, and the third empties the clipboard and goes on.
bool FakeDesktop::takeClipboard() {
    if (clipboardRefusals_ > 0) {
        --clipboardRefusals_;
        return false;
    }
    clearClipboard();
    return true;
}

bool FakeDesktop::putClipboardText(const std::string& text) {
    if (!takeClipboard())
        return false;
    clipboardText_ = text;
    return true;
}

bool FakeDesktop::putClipboardPicture(const platform::Picture& picture) {
    if (!takeClipboard())
        return false;
    clipboardPicture_ = picture;
    return true;
}

bool FakeDesktop::putClipboardBitmap(platform::BitmapHandle bitmap,
                                     platform::PaletteHandle palette) {
    const auto found = bitmaps_.find(bitmap);
    EXPECT_NE(found, bitmaps_.end()) << "the program hands over a bitmap it does not own";
    // The expectation above only reports, so the unknown handle has to be turned away here, and
    // that uses up no refusal. After a refusal the program still owns both bitmap and palette.
    if (found == bitmaps_.end() || !takeClipboard())
        return false;
    // The clipboard takes the objects over: they leave the program's table.
    clipboardPicture_ = found->second;
    bitmaps_.erase(found);
    // An unknown palette handle is no error: the clipboard's palette then stays empty, as
    // takeClipboard() left it.
    if (const auto entries = palettes_.find(palette); entries != palettes_.end()) {
        clipboardPalette_ = entries->second;
        palettes_.erase(entries);
    }
    return true;
}

void FakeDesktop::paintScreen(const std::function<std::uint32_t(int, int)>& colour) {
    // Rows lie one after another from the top: on a screen 640 wide, pixel (3, 2) is at 2 * 640 +
    // 3 = 1283. grabScreen() reads with the width of its own time, so a new screen size needs a
    // new painting.
    screenPixels_.assign(static_cast<std::size_t>(screen_.width) * screen_.height, 0);
    for (int y = 0; y < screen_.height; ++y) {
        for (int x = 0; x < screen_.width; ++x) {
            screenPixels_[static_cast<std::size_t>(y) * screen_.width + x] = colour(x, y);
        }
    }
}

void FakeDesktop::setScreenDepth(int bitsPerPixel, int planes,
                                 std::vector<platform::Rgb> systemPalette) {
    bitsPerPixel_ = bitsPerPixel;
    planes_ = planes;
    systemPalette_ = std::move(systemPalette);
}

std::vector<platform::Rgb> FakeDesktop::systemPalette(int count) {
    std::vector<platform::Rgb> entries(systemPalette_);
    // Cuts the palette to the count or fills it up with default entries; a negative count gives
    // none.
    entries.resize(static_cast<std::size_t>(std::max(count, 0)));
    return entries;
}

platform::BitmapHandle FakeDesktop::grabScreen(const platform::PixelRect& area) {
    grabs_.push_back(area);
    // As on the real desktop, a bitmap of more than 1 GiB is not made.
    constexpr long long kMaxPixels = 1LL << 28;
    // At four bytes a pixel the limit is 1 GiB: 16384 x 16384 is just allowed. The product is
    // taken in long long, as 65536 x 65536 would overflow an int. A failed grab is still listed in
    // grabs_.
    if (area.width <= 0 || area.height <= 0 ||
        static_cast<long long>(area.width) * area.height > kMaxPixels) {
        return 0;
    }
    constexpr std::uint32_t kOpaqueBlack = 0xff000000;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(area.width) * area.height,
                                      kOpaqueBlack);
    for (int y = 0; y < area.height; ++y) {
        for (int x = 0; x < area.width; ++x) {
            // What lies off the screen stays opaque black: with left at -10 and a width of 20,
            // columns 0 to 9 are black and 10 to 19 show screen columns 0 to 9. The wider type
            // keeps left + x from overflowing.
            const long long sx = static_cast<long long>(area.left) + x;
            const long long sy = static_cast<long long>(area.top) + y;
            if (screenPixels_.empty() || sx < 0 || sy < 0 || sx >= screen_.width ||
                sy >= screen_.height) {
                continue;
            }
            pixels[static_cast<std::size_t>(y) * area.width + x] =
                screenPixels_[static_cast<std::size_t>(sy) * screen_.width + sx];
        }
    }
    const platform::BitmapHandle handle = nextHandle_++;
    bitmaps_[handle] = platform::makePicture(area.width, area.height, std::move(pixels), 15);
    return handle;
}

platform::PaletteHandle FakeDesktop::createPalette(const std::vector<platform::Rgb>& entries) {
    if (entries.empty())
        return 0;
    // Bitmaps and palettes draw on one counter, so a number never stands for both.
    const platform::PaletteHandle handle = nextHandle_++;
    palettes_[handle] = entries;
    return handle;
}

// A bitmap drops out of this list once the clipboard has taken it, so a test can see what the
// program still holds.
std::vector<platform::BitmapHandle> FakeDesktop::liveBitmaps() const {
    std::vector<platform::BitmapHandle> handles;
    for (const auto& [handle, picture] : bitmaps_)
        handles.push_back(handle);
    return handles;
}

std::vector<platform::PaletteHandle> FakeDesktop::livePalettes() const {
    std::vector<platform::PaletteHandle> handles;
    for (const auto& [handle, entries] : palettes_)
        handles.push_back(handle);
    return handles;
}

// Null for an unknown handle, and also for a bitmap the clipboard has taken.
platform::Picture FakeDesktop::bitmapPicture(platform::BitmapHandle bitmap) const {
    const auto found = bitmaps_.find(bitmap);
    return found == bitmaps_.end() ? nullptr : found->second;
}

std::vector<platform::Rgb> FakeDesktop::paletteEntries(platform::PaletteHandle palette) const {
    const auto found = palettes_.find(palette);
    return found == palettes_.end() ? std::vector<platform::Rgb>{} : found->second;
}

void FakeDesktop::registerPicture(const std::string& path, platform::Picture picture) {
    pictures_[path] = std::move(picture);
}

// Only the exact registered path is found; any other gives null, as for a file that cannot be
// loaded.
platform::Picture FakeDesktop::loadPicture(const std::string& path) {
    const auto it = pictures_.find(path);
    return it == pictures_.end() ? nullptr : it->second;
}

void FakeDesktop::processEvents() {
    // The size is in twips: the one set for maximised forms, or else the whole screen.
    const auto [width, height] = maximisedInner_.value_or(
        std::pair{screen_.width * twipsPerPixelX(), screen_.height * twipsPerPixelY()});
    // A resize may create or destroy forms, so a copy is walked and forms gone meanwhile are
    // skipped.
    const auto forms = forms_;
    for (platform::Form* form : forms) {
        if (std::find(forms_.begin(), forms_.end(), form) == forms_.end())
            continue;
        // Only a form whose size differs is told, so repeated calls do not resize it again once it
        // has taken the size.
        if (form->visible() && form->windowState() == platform::WindowState::Maximized &&
            (form->clientWidth() != width || form->clientHeight() != height)) {
            form->clientResized(width, height);
        }
    }
}

bool FakeDesktop::savePictureAsBmp(const platform::Picture& picture, const std::string& path) {
    if (!picture)
        return false;
    const auto bytes = common::encodeBmp24(picture->width, picture->height, picture->pixels);
    // When the picture cannot be encoded, no file is touched and the result is false.
    return bytes && common::replaceFile(path, *bytes);
}

bool FakeDesktop::printForm(platform::Form& form) {
    if (!printerReady_)
        return false;
    PrintedPage page{form.name(), nullptr, {}, form.visible()};
    // A form without "Picture1" still gives a page, with a null picture and an empty rectangle.
    if (const platform::Control* box = form.find("Picture1")) {
        page.picture = box->picture();
        page.pictureRect = box->rect();
    }
    printed_.push_back(page);
    return true;
}

std::optional<int> FakeDesktop::startProgram(const std::string& commandLine) {
    started_.push_back(commandLine);
    const auto known = std::find(programs_.begin(), programs_.end(), commandLine);
    if (known == programs_.end())
        return std::nullopt;
    // The task number counts the attempts, failed ones included: if the first fails, the second is
    // task 2, and started_[1] is its command line.
    return static_cast<int>(started_.size());
}

bool FakeDesktop::activateTask(int task) {
    // Tasks count from 1; a number out of range leaves the active program as it was.
    if (task < 1 || task > static_cast<int>(started_.size()))
        return false;
    activeProgram_ = started_[static_cast<std::size_t>(task - 1)];
    return true;
}

bool FakeDesktop::sendKeys(const std::string& keys) {
    // Keys are recorded before they are parsed, so a malformed text shows up in the record
    // although the result is false.
    sentKeys_.emplace_back(activeProgram_, keys);
    return common::parseKeyNotation(keys).has_value();
}

}  // namespace fake
