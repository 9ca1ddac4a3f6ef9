#pragma once

namespace platform {

class Control;
class Form;
class MenuItem;

enum class ControlProperty {
    Rect,
    Visible,
    Enabled,
    Caption,
    ForeColor,
    BackColor,
    Font,
    Value,
    Picture,
    Stretch,
    List,
    Selection,
    Border,
    Alignment,
    ReadOnly,
    ScrollBars,
    Default,
    AutoSize,
    LineWidth,
    Cursor,
};

enum class FormProperty {
    Caption,
    Rect,
    WindowState,
    Visible,
    BackColor,
    Picture,
    Topmost,
    Focus,
    // The border style, the control box, the minimise and maximise buttons, the task bar entry.
    Style,
};

// The one observer of a form (the host that renders it). Every change of what the form shows is
// reported (see Control for the few properties that show nothing); the model works the same with
// no observer attached.
class FormObserver {
  public:
    virtual ~FormObserver() = default;
    virtual void controlAdded(Control& control) = 0;
    virtual void controlChanged(Control& control, ControlProperty property) = 0;
    virtual void formChanged(Form& form, FormProperty property) = 0;
    virtual void menuChanged(MenuItem& item) = 0;
    // Brings the screen up to date with the model before it is read (printing, grabs).
    virtual void repaint(Form& form) = 0;
};

}  // namespace platform
