#pragma once

#include <optional>

#include "capture/capture_settings.h"
#include "platform/common_dialog.h"

namespace capture {

class CaptureContext;
class CaptureProgram;

// Where captures go: the commands that choose the capture text file (`ctdd`) and the base of
// the numbered bitmap series (`mcbdd`), also opened by the failure prompts of the pipeline.
class NameDialogs {
  public:
    explicit NameDialogs(CaptureProgram& root);

    void ChangeTextFileName();
    void ChangeBitmapName();

  private:
    // Re-reads the settings file into the names and the five panel values they go with; the
    // reason when it cannot.
    std::optional<platform::DialogFailure> rereadNameSettings();
    void applyNameSettingValues(const CaptureSettings& settings);
    void writeDefaultSettings();

    CaptureProgram& root_;
    CaptureContext& context_;
};

}  // namespace capture
