#include "capture/word_processor.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include "capture/bitmap_series.h"
#include "capture/capture_context.h"
#include "capture/keyed_paste.h"
#include "capture/series_document.h"
#include "common/files.h"

namespace capture {

namespace {

constexpr const char* kDefaultWordProcessor = "/usr/bin/libreoffice --writer";
constexpr const char* kDialogInTheWay =
    "The word processor shows a dialog, so nothing more is sent to it. Answer or close the "
    "dialog, then choose the command again.";
constexpr const char* kNoDocument =
    "The pictures could not be written into a document for the word processor: the temporary "
    "folder cannot be written.";

// LibreOffice's launchers, as packages and installers name them.
bool officeLauncher(const std::string& name) {
    return name == "soffice" || name == "lowriter" || name == "ooffice" || name == "oowriter" ||
           name.starts_with("libreoffice") || name.starts_with("openoffice");
}

// The number of pictures of the series there are files for, from 1 to the first gap: what the
// progress counts up to. Reading them decides where the series ends.
int seriesLength(const std::string& base) {
    int count = 0;
    while (count < kLastPictureNumber &&
           common::fileExists(common::resolveName(seriesFileName(base, count + 1))))
        ++count;
    return count;
}

// A file name as an argument of its own: one that begins with a dash would read as an option.
std::string fileArgument(const std::string& path) {
    return path.starts_with('-') ? "./" + path : path;
}

std::string temporaryFolder() {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::temp_directory_path(error);
    return error ? std::string("/tmp") : folder.string();
}

// Clears the running flag whichever way a command ends.
class Running {
  public:
    explicit Running(bool& flag) : flag_(flag) { flag_ = true; }
    ~Running() { flag_ = false; }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;

  private:
    bool& flag_;
};

}  // namespace

bool opensDocuments(const std::string& commandLine) {
    // Each part of the line before a blank may be the program's path.
    for (std::size_t end = 0; end <= commandLine.size(); ++end) {
        if (end < commandLine.size() && commandLine[end] != ' ')
            continue;
        std::string program;
        for (char c : commandLine.substr(0, end)) {
            if (c != '"')
                program += c;
        }
        const std::size_t slash = program.rfind('/');
        if (officeLauncher(slash == std::string::npos ? program : program.substr(slash + 1)))
            return true;
    }
    return false;
}

WordProcessor::WordProcessor(CaptureContext& context) : context_(context) {}

HandOffProgram WordProcessor::wordProgram() const {
    const std::string file = context_.paths().programFolder + "/wordpath.txt";
    return {
        file, file, kDefaultWordProcessor,
        std::string("Please type in the correct MSWord path. Example: ") + kDefaultWordProcessor,
        "Please contact system administrator for correct MSWord path."};
}

std::optional<StartedProgram> WordProcessor::startWordProcessor(const StartArguments& arguments) {
    return startHandOffProgram(context_, wordProgram(), arguments);
}

void WordProcessor::ViewTextInWordProcessor() {
    if (running_)
        return;
    const Running running(running_);
    const auto busy = context_.state().holdClipboard();
    // Taken now: a command run from the menu during a pause may change it.
    const std::string textFile = context_.state().textFile();
    const auto started = startWordProcessor([&textFile](const std::string& commandLine) {
        return opensDocuments(commandLine) ? std::vector<std::string>{fileArgument(textFile)}
                                           : std::vector<std::string>{};
    });
    if (!started || opensDocuments(started->commandLine))
        return;
    if (started->window.dialog) {
        dialogInTheWay();
        return;
    }
    if (!context_.wait(0.5))
        return;
    // "%fo" is Alt+F, O: File > Open; the path goes into the Open dialog as typed text.
    KeyedPaste keys(context_, started->window.id);
    const KeyedPaste::Step opened = keys.keys("%fo");
    if (opened == KeyedPaste::Step::Blocked)
        dialogInTheWay();
    platform::Processes& processes = context_.desktop().processes();
    if (opened != KeyedPaste::Step::Done || !context_.wait(0.2) || !keys.focusLeaves() ||
        !processes.typeText(textFile) || !context_.wait(0.5))
        return;
    if (processes.sendKeys("{ENTER}"))
        static_cast<void>(context_.wait(0.2));
}

void WordProcessor::InsertBitmapsInDocument() {
    if (running_)
        return;
    const Running running(running_);
    stopRequested_ = false;
    const auto busy = context_.state().holdClipboard();
    const std::string base = context_.state().bitmapBase();
    const int count = seriesLength(base);
    if (opensDocuments(readProgramPath(context_, wordProgram()))) {
        insertAsDocument(base, count);
    } else if (const auto started = startWordProcessor(
                   [](const std::string&) { return std::vector<std::string>{}; })) {
        insertByPasting(base, count, *started);
    }
    endProgress();
    // Neither the last name nor a picture stays behind, whichever way the command ends.
    context_.desktop().clipboard().clear();
}

void WordProcessor::insertAsDocument(const std::string& base, int count) {
    auto document = SeriesDocument::create(temporaryFolder());
    if (!document) {
        context_.message(kNoDocument, platform::Buttons::Ok, platform::Icon::Exclamation);
        return;
    }
    // Up to the first number without a readable picture, or the stop.
    for (int number = 1; number <= kLastPictureNumber && goOn(); ++number) {
        const std::string file = seriesFileName(base, number);
        const platform::Picture picture = context_.desktop().files().loadPicture(file);
        if (!picture)
            break;
        showProgress(number, count);
        if (!document->addPicture(*picture, file)) {
            context_.message(kNoDocument, platform::Buttons::Ok, platform::Icon::Exclamation);
            return;
        }
    }
    if (context_.ending())
        return;
    if (!document->finish(kEndMarker)) {
        context_.message(kNoDocument, platform::Buttons::Ok, platform::Icon::Exclamation);
        return;
    }
    endProgress();
    const std::string path = document->path();
    const auto started = startWordProcessor([&path](const std::string& commandLine) {
        return opensDocuments(commandLine) ? std::vector<std::string>{"-n", path}
                                           : std::vector<std::string>{};
    });
    if (!started)
        return;
    if (!opensDocuments(started->commandLine)) {
        // A corrected command line named a word processor that is pasted into instead.
        stopRequested_ = false;
        insertByPasting(base, count, *started);
        return;
    }
    // The suite reads the file when it gets to it: at once, or only once a dialog it shows first
    // (a document recovery, which tells itself from a document window by nothing but its
    // title) has been answered. The file goes with the next series.
    document->keep();
}

void WordProcessor::insertByPasting(const std::string& base, int count,
                                    const StartedProgram& started) {
    if (started.window.dialog) {
        dialogInTheWay();
        return;
    }
    if (!context_.wait(0.5))
        return;
    KeyedPaste paste(context_, started.window.id);
    platform::Clipboard& clipboard = context_.desktop().clipboard();
    KeyedPaste::Step step = KeyedPaste::Step::Done;
    // Up to the first number without a readable picture, the first step that fails, or the
    // stop.
    for (int number = 1; number <= kLastPictureNumber && step == KeyedPaste::Step::Done && goOn();
         ++number) {
        const std::string file = seriesFileName(base, number);
        clipboard.clear();
        const platform::Picture picture = context_.desktop().files().loadPicture(file);
        if (!picture)
            break;
        showProgress(number, count);
        step = paste.picture(picture);
        if (step == KeyedPaste::Step::Done)
            step = paste.text("\r" + file + "\n\r", 0.1);
    }
    // A stopped series, or one cut short by a failed step, still ends with the marker.
    if (!context_.ending() && (step == KeyedPaste::Step::Done || step == KeyedPaste::Step::Failed))
        step = paste.text(kEndMarker, 0.1);
    if (step == KeyedPaste::Step::Blocked)
        dialogInTheWay();
}

bool WordProcessor::goOn() {
    // The stop button is heard between two pictures.
    context_.desktop().clock().processEvents();
    return !context_.ending() && !stopRequested_;
}

void WordProcessor::showProgress(int number, int count) {
    MainWindow& window = context_.mainWindow();
    window.handOffProgress().setCaption(" Picture " + std::to_string(number) + " of " +
                                        std::to_string(std::max(count, number)));
    window.handOffProgress().setVisible(true);
    window.handOffStop().setVisible(true);
}

void WordProcessor::endProgress() {
    if (context_.ending())
        return;
    context_.mainWindow().handOffProgress().setVisible(false);
    context_.mainWindow().handOffStop().setVisible(false);
}

void WordProcessor::dialogInTheWay() {
    if (!context_.ending())
        context_.message(kDialogInTheWay, platform::Buttons::Ok, platform::Icon::Exclamation);
}

}  // namespace capture
