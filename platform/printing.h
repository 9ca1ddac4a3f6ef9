#pragma once

namespace platform {

class Form;

// The program's printer: chosen in the printer dialog, used by every later print.
class Printing {
  public:
    virtual ~Printing() = default;

    virtual void printerSetup() = 0;
    // The form's image as one page on the current printer; false when it cannot be printed.
    virtual bool printForm(Form& form) = 0;
};

}  // namespace platform
