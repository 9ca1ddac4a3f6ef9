/*
 * Builds the program's parts in the order the header declares them: window and context come first,
 * because feature constructors already reach them through the root.
 */
#include "capture/capture_program.h"

namespace capture {

CaptureProgram::CaptureProgram(platform::Desktop& desktop)
    : main_(desktop),
      context_(desktop, main_),
      bitmaps_(desktop, common::kCaptureAppTitle),
      trigger_(*this),
      continuous_(*this),
      imageOutput_(*this),
      graphicProgram_(*this),
      nameDialogs_(*this),
      viewers_(*this),
      deletion_(*this),
      wordProcessor_(*this),
      optionsPanel_(*this),
      startup_(*this) {}

}  // namespace capture
