/*
 * Builds the file names of a numbered picture series and judges the bases that users choose for
 * it.
 */
#include "capture/bitmap_series.h"

#include "capture/text_capture.h"

namespace capture {

int nextPictureNumber(int counter) {
    return counter >= kLastPictureNumber ? 1 : counter + 1;
}

std::string seriesFileName(const std::string& base, int number) {
    return base + std::to_string(number) + ".BMP";
}

std::string seriesBase(const std::string& chosen) {
    if (chosen.size() >= 4 && chosen[chosen.size() - 4] == '.')
        return chosen.substr(0, chosen.size() - 4);
    return chosen;
}

NameJudgement judgeBitmapName(const std::string& chosen, const std::string& current) {
    if (chosen.empty() || chosen == current)
        return {NameVerdict::Keep, chosen};
    const std::string base = seriesBase(chosen);
    // A base ending in a digit would let two series share a file: shot1 with number 2 and shot
    // with number 12 both give shot12.BMP.
    if (!base.empty() && base.back() >= '0' && base.back() <= '9') {
        return {NameVerdict::Reject, chosen};
    }
    // /pics/holiday.bmp is rejected, since holiday has seven characters and six are allowed after
    // a slash; plain holiday.bmp passes.
    const std::size_t slash = base.rfind('/');
    const bool fits = slash == std::string::npos
                          ? characterCount(base) <= 7
                          : characterCount(std::string_view(base).substr(slash + 1)) <= 6;
    if (!fits)
        return {NameVerdict::Reject, base};
    return {NameVerdict::Accept, base};
}

}  // namespace capture
