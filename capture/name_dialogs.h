#pragma once

#include <optional>

#include "capture/capture_settings.h"
#include "platform/common_dialog.h"

namespace capture {

class CaptureContext;

// Where captures go: the commands that choose the capture text file (`ctdd`) and the base of
// the numbered bitmap series (`mcbdd`), also opened by the failure prompts of the pipeline.
class NameDialogs {
  public:
    explicit NameDialogs(CaptureContext& context);

    void ChangeTextFileName();
    void ChangeBitmapName();
    // A capture could not be written: the user is asked to retry, and No ends the program;
    // then the name dialog of that file comes up.
    void textFileFailed();
    void bitmapFailed();

  private:
    // False when the program began to end while the question was up.
    bool failurePrompt(const char* question);
    // Re-reads the settings file into the names and the five panel values they go with; the
    // reason when it cannot.
    std::optional<platform::DialogFailure> rereadNameSettings();
    void applyNameSettingValues(const CaptureSettings& settings);
    void writeDefaultSettings();

    CaptureContext& context_;
};

}  // namespace capture
