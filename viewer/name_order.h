#pragma once

#include <string>
#include <vector>

namespace viewer {

// A name's place in a listing as file managers order names: the locale's collation, capitals
// aside, with each run of digits taken as the number it spells, so that `shot2` comes before
// `shot10` and a capture series lists in the order it was taken. Made once per name, as a sort
// compares each name many times.
class NameOrderKey {
  public:
    explicit NameOrderKey(const std::string& name);

    friend bool operator<(const NameOrderKey& a, const NameOrderKey& b);

  private:
    // A run of text, as the locale's collation key of its lower-case form, or a run of digits, as
    // the digits without their leading zeros (a longer run is the larger number).
    struct Part {
        bool number = false;
        std::string key;
        // Names equal but for the zeros before a number, or for their capitals, keep a fixed
        // order by these, and by the name's bytes last.
        std::size_t leadingZeros = 0;
    };
    std::vector<Part> parts_;
    std::string name_;
};

// Sorts names in that order.
void sortNames(std::vector<std::string>& names);

}  // namespace viewer
