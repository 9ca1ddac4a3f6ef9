#pragma once

#include <string>

namespace capture {

class CaptureContext;

// The Utilities commands that delete captures: the text file, one picture, or the whole
// numbered series of a base. Each asks for the file and for confirmation first.
class CaptureDeletion {
  public:
    explicit CaptureDeletion(CaptureContext& context);

    void DeleteSingleTextFile();
    void DeleteSingleBitmapFile();
    void DeleteBitmapSeries();

  private:
    // The name the Open dialog returns, the proposed one when it is cancelled or fails (a
    // failure is reported first); nothing once the program is ending.
    bool askForFile(const std::string& title, const std::string& proposed,
                    const std::string& filter, std::string& chosen);
    bool confirmed(const std::string& question);
    void deleteSingleFile(const std::string& title, const std::string& proposed,
                          const std::string& filter);

    CaptureContext& context_;
};

}  // namespace capture
