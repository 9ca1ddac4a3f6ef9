#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/control.h"
#include "platform/desktop.h"
#include "platform/form.h"

namespace fake {

// Thrown by endProgram(): the test sees the program end where it would have exited.
struct ProgramEnded {};

struct ShownMessage {
    std::string text;
    platform::Buttons buttons;
    platform::Icon icon;
    std::string title;
};

struct ShownHelp {
    std::string file;
    int command;
    std::string keyword;
};

// One page printed from a form, as the form looked when it was printed.
struct PrintedPage {
    std::string form;
    platform::Picture picture;  // the picture of the form's "Picture1", if it has one
    platform::RectTwips pictureRect;
    bool formVisible = false;
};

// A scripted, recording desktop. Answers to boxes and dialogs are queued by the test with the text
// they expect; a box nobody expected fails the test. Time is a virtual clock that only waits move.
class FakeDesktop : public platform::Desktop {
  public:
    FakeDesktop();
    ~FakeDesktop() override;

    // --- set-up and inspection (the test's side) ---
    void expectMessage(std::string text, platform::Answer answer = platform::Answer::Ok);
    void expectInput(std::string prompt, std::string answer);
    void expectFileDialog(std::string title, platform::FileDialogResult result);
    bool allAnswersUsed() const;
    const std::vector<ShownMessage>& messages() const { return messages_; }
    const std::vector<ShownHelp>& helps() const { return helps_; }
    const std::vector<platform::FileDialogRequest>& fileDialogs() const { return fileDialogs_; }

    // Another program changes the clipboard: the watchers hear of it.
    void copyText(const std::string& text);
    void copyPicture(const platform::Picture& picture);
    std::optional<std::string> clipboardTextNow() const { return clipboardText_; }
    platform::Picture clipboardPictureNow() const { return clipboardPicture_; }

    void setExecutableFolder(std::string folder) { executableFolder_ = std::move(folder); }
    void setPreviousInstance(bool running) { previousInstance_ = running; }
    void setScreen(int width, int height) { screen_ = {width, height}; }
    // Paints the screen: every pixel gets colour(x, y), 0xAARRGGBB. Unpainted, it is black.
    void paintScreen(const std::function<std::uint32_t(int x, int y)>& colour);
    void setScreenDepth(int bitsPerPixel, int planes, std::vector<platform::Rgb> systemPalette);
    // The next `count` attempts to take the clipboard fail, as when another program holds it.
    void refuseClipboard(int count) { clipboardRefusals_ = count; }
    // The bitmaps and palettes that the program still owns, and what they hold.
    std::vector<platform::BitmapHandle> liveBitmaps() const;
    std::vector<platform::PaletteHandle> livePalettes() const;
    platform::Picture bitmapPicture(platform::BitmapHandle bitmap) const;
    std::vector<platform::Rgb> paletteEntries(platform::PaletteHandle palette) const;
    // The palette that came with the clipboard's picture; empty when none did.
    const std::vector<platform::Rgb>& clipboardPaletteNow() const { return clipboardPalette_; }
    // The areas grabbed from the screen, in order.
    const std::vector<platform::PixelRect>& grabs() const { return grabs_; }
    void setDateText(std::string text) { dateText_ = std::move(text); }
    // loadPicture serves the pictures registered here, by exact path; any other path fails.
    void registerPicture(const std::string& path, platform::Picture picture);
    void unregisterPicture(const std::string& path) { pictures_.erase(path); }
    // The window system's answer to a maximised window: the inner size it gets when events are
    // processed. Starts as the whole screen.
    void setMaximisedInner(double width, double height) { maximisedInner_ = {width, height}; }

    // Moves the virtual clock, firing due timers in order.
    void advance(double seconds);
    double now() const { return now_; }
    bool quitCalled() const { return quit_; }
    int beeps() const { return beeps_; }
    int printerSetups() const { return printerSetups_; }
    void setPrinterReady(bool ready) { printerReady_ = ready; }
    const std::vector<PrintedPage>& printed() const { return printed_; }

    // Command lines that start a program; every other one fails to start.
    void addProgram(std::string commandLine) { programs_.push_back(std::move(commandLine)); }
    const std::vector<std::string>& started() const { return started_; }
    // The command line of the program last activated.
    const std::string& activeProgram() const { return activeProgram_; }
    // The keys sent, each with the command line of the program that was active then.
    const std::vector<std::pair<std::string, std::string>>& sentKeys() const { return sentKeys_; }
    const std::vector<platform::Form*>& forms() const { return forms_; }
    platform::Form* findForm(const std::string& name) const;

    // --- platform::Desktop ---
    void formCreated(platform::Form& form) override;
    void formDestroyed(platform::Form& form) override;
    void timerChanged(platform::Timer& timer) override;
    void timerDestroyed(platform::Timer& timer) override;
    void watchClipboard(platform::Control& watcher) override;
    void unwatchClipboard(platform::Control& watcher) override;

    platform::Answer messageBox(const std::string& text, platform::Buttons buttons,
                                platform::Icon icon, const std::string& title) override;
    std::string inputBox(const std::string& prompt, const std::string& title,
                         const std::string& defaultText) override;
    platform::FileDialogResult fileDialog(const platform::FileDialogRequest& request) override;
    void printerSetup() override { ++printerSetups_; }
    void showHelp(const std::string& file, int command, const std::string& keyword) override;

    bool clipboardHasText() override { return clipboardText_.has_value(); }
    std::string clipboardText() override { return clipboardText_.value_or(""); }
    bool clipboardHasPicture() override { return clipboardPicture_ != nullptr; }
    platform::Picture clipboardPicture() override { return clipboardPicture_; }
    void clearClipboard() override;
    bool putClipboardText(const std::string& text) override;
    bool putClipboardPicture(const platform::Picture& picture) override;
    bool putClipboardBitmap(platform::BitmapHandle bitmap,
                            platform::PaletteHandle palette) override;

    platform::PixelSize screenPixels() override { return screen_; }
    double twipsPerPixelX() override { return 15; }
    double twipsPerPixelY() override { return 15; }
    int screenBitsPerPixel() override { return bitsPerPixel_; }
    int screenPlanes() override { return planes_; }
    std::vector<platform::Rgb> systemPalette(int count) override;
    platform::BitmapHandle grabScreen(const platform::PixelRect& area) override;
    platform::PaletteHandle createPalette(const std::vector<platform::Rgb>& entries) override;
    void destroyBitmap(platform::BitmapHandle bitmap) override { bitmaps_.erase(bitmap); }
    void destroyPalette(platform::PaletteHandle palette) override { palettes_.erase(palette); }

    platform::Picture loadPicture(const std::string& path) override;
    bool savePictureAsBmp(const platform::Picture& picture, const std::string& path) override;
    bool printForm(platform::Form& form) override;

    std::optional<int> startProgram(const std::string& commandLine) override;
    bool activateTask(int task) override;
    bool sendKeys(const std::string& keys) override;
    void beep() override { ++beeps_; }

    std::string generalDateNow() override { return dateText_; }
    double elapsedSeconds() override { return now_; }
    void wait(double seconds) override { advance(seconds); }
    void processEvents() override;

    std::string executableFolder() override { return executableFolder_; }
    bool previousInstance(const std::string&) override { return previousInstance_; }
    [[noreturn]] void endProgram() override { throw ProgramEnded{}; }
    void quit() override { quit_ = true; }

  private:
    struct ExpectedMessage {
        std::string text;
        platform::Answer answer;
    };
    struct ExpectedInput {
        std::string prompt;
        std::string answer;
    };
    struct ExpectedDialog {
        std::string title;
        platform::FileDialogResult result;
    };
    struct TimerState {
        double due = 0;
    };
    void notifyWatchers();
    bool takeClipboard();

    std::deque<ExpectedMessage> expectedMessages_;
    std::deque<ExpectedInput> expectedInputs_;
    std::deque<ExpectedDialog> expectedDialogs_;
    std::vector<ShownMessage> messages_;
    std::vector<ShownHelp> helps_;
    std::vector<platform::FileDialogRequest> fileDialogs_;
    std::vector<platform::Form*> forms_;
    std::vector<platform::Control*> watchers_;
    std::map<platform::Timer*, TimerState> timers_;
    std::optional<std::string> clipboardText_;
    std::map<std::string, platform::Picture> pictures_;
    std::optional<std::pair<double, double>> maximisedInner_;
    platform::Picture clipboardPicture_;
    std::vector<platform::Rgb> clipboardPalette_;
    std::vector<std::uint32_t> screenPixels_;
    int bitsPerPixel_ = 24;
    int planes_ = 1;
    std::vector<platform::Rgb> systemPalette_;
    std::map<platform::BitmapHandle, platform::Picture> bitmaps_;
    std::map<platform::PaletteHandle, std::vector<platform::Rgb>> palettes_;
    std::uint32_t nextHandle_ = 1;
    std::vector<platform::PixelRect> grabs_;
    int clipboardRefusals_ = 0;
    std::string executableFolder_ = "/tmp";
    std::string dateText_ = "22/12/2026 10:00:00";
    platform::PixelSize screen_{1024, 768};
    bool previousInstance_ = false;
    bool quit_ = false;
    double now_ = 0;
    int beeps_ = 0;
    int printerSetups_ = 0;
    bool printerReady_ = true;
    std::vector<PrintedPage> printed_;
    std::vector<std::string> programs_;
    std::vector<std::string> started_;
    std::string activeProgram_;
    std::vector<std::pair<std::string, std::string>> sentKeys_;
};

}  // namespace fake
