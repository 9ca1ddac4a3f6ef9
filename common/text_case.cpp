/*
 * Folds single bytes through one helper, so equality, ordering and keys agree on which names are
 * the same.
 */
#include "common/text_case.h"

#include <algorithm>
#include <cctype>

namespace common {

namespace {

int folded(char c) {
    // Without the cast a byte above 127 could reach tolower as a negative int, which is undefined
    // behaviour.
    return std::tolower(static_cast<unsigned char>(c));
}

}  // namespace

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    // The sizes must match first, since this form of std::equal reads as many characters of b as a
    // has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return folded(x) == folded(y);
           });
}

bool lessIgnoringCase(std::string_view a, std::string_view b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return folded(x) < folded(y); });
}

std::string caseKey(std::string_view name) {
    std::string key(name);
    std::transform(key.begin(), key.end(), key.begin(),
                   [](char c) { return static_cast<char>(folded(c)); });
    return key;
}

}  // namespace common
