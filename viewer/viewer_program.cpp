/*
 * Wires the program together: each feature gets the program, still under construction, and the
 * context, already complete.
 */
#include "viewer/viewer_program.h"

namespace viewer {

ViewerProgram::ViewerProgram(platform::Desktop& desktop)
    : context_(desktop),
      lists_(*this, context_),
      slots_(*this, context_),
      show_(*this, context_),
      showKeys_(*this, context_),
      setup_(*this, context_),
      shell_(*this, context_),
      files_(*this, context_) {}

}  // namespace viewer
