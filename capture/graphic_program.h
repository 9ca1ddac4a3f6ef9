#pragma once

namespace capture {

class CaptureContext;

// The graphic-program hand-off: starts the program named in "bitmpath.txt", brings it to the
// front and pastes the clipboard into it, asking for another path when it cannot be started.
class GraphicProgram {
  public:
    explicit GraphicProgram(CaptureContext& context);

    void SendToGraphicProgram();

  private:
    CaptureContext& context_;
};

}  // namespace capture
