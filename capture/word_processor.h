#pragma once

#include <optional>
#include <string>

#include "capture/hand_off_program.h"

namespace capture {

class CaptureContext;

// The word-processor hand-off: starts the program named in "wordpath.txt" and gives it the
// capture text file to open, or the whole picture series in a new document. An office suite
// that opens documents from its command line gets both that way: the text file as it is, the
// series written as a document of its own that it opens as a new, untitled one. Any other word
// processor is driven from outside: File > Open typed into it, the series pasted picture by
// picture with its name lines, each key only while its document window has the focus.
class WordProcessor {
  public:
    explicit WordProcessor(CaptureContext& context);

    void ViewTextInWordProcessor();
    void InsertBitmapsInDocument();
    // The main window's stop button: the series handed off so far is closed with the end marker.
    void stopSeries() { stopRequested_ = true; }

    static constexpr const char* kEndMarker =
        "~~*~~*~~*~~*~~*~~* End of this document *~~*~~*~~*~~*~~*~~";

  private:
    HandOffProgram wordProgram() const;
    std::optional<StartedProgram> startWordProcessor(const StartArguments& arguments);
    void insertAsDocument(const std::string& base, int count);
    void insertByPasting(const std::string& base, int count, const StartedProgram& started);
    // Lets the stop button be heard; false when the user stopped the series or the program
    // began to end.
    bool goOn();
    // "Picture n of N" in the main window, with the stop button beside it.
    void showProgress(int number, int count);
    void endProgress();
    void dialogInTheWay();

    CaptureContext& context_;
    bool running_ = false;
    bool stopRequested_ = false;
};

// True when the command line starts an office suite that opens the documents named after it
// (LibreOffice and its launchers): the program named, with or without quotes, blanks in its
// path included.
bool opensDocuments(const std::string& commandLine);

}  // namespace capture
