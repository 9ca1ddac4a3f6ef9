#pragma once

#include <string>
#include <string_view>

namespace platform {

class Form;

// The program's printer: chosen in the printer dialog, used by every later print.
class Printing {
  public:
    virtual ~Printing() = default;

    virtual void printerSetup() = 0;
    // The form's image as one page on the current printer, as a job of that name (what print
    // queues show, and what a PDF printer names its file after); false when it cannot be
    // printed.
    virtual bool printForm(Form& form, const std::string& jobName) = 0;
};

// A print job's name: the program and the name of the file printed ("grabbit - screen3.BMP"),
// or the program and what is printed when no file holds it.
inline std::string printJobName(std::string_view program, std::string_view printed) {
    const std::size_t slash = printed.find_last_of('/');
    const std::string_view name =
        slash == std::string_view::npos ? printed : printed.substr(slash + 1);
    return name.empty() ? std::string(program) : std::string(program) + " - " + std::string(name);
}

}  // namespace platform
