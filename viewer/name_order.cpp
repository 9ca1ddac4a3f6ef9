/*
 * Sorts names so that the numbers inside them count by value. Each name is cut once into
 * alternating runs of digits and other text, and comparing two names walks their runs side by side
 * until one pair differs. The sort orders indices over these prepared keys and then moves the
 * names into place. Text keys depend on the collation locale in force when they are made, so keys
 * made under different locales must not be compared.
 */
#include "viewer/name_order.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <numeric>

namespace viewer {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The collation key of a run of text, its ASCII capitals in lower case: comparing two keys byte
// by byte gives the order strcoll gives the runs.
std::string collationKey(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::string key(text.size() * 4 + 1, '\0');
    std::size_t length = std::strxfrm(key.data(), text.c_str(), key.size());
    // strxfrm returns the length the whole key needs, without its end zero. From the buffer's size
    // upwards the contents are unusable, so the key is made again with enough room. "shot" first
    // gets 17 bytes, enough for a key of 16.
    if (length >= key.size()) {
        key.assign(length + 1, '\0');
        length = std::strxfrm(key.data(), text.c_str(), key.size());
    }
    // The unused zeros must go, as they would count in the comparison of keys.
    key.resize(length);
    return key;
}

}  // namespace

// "shot007b" becomes three parts: the key of "shot", the number "7" with two leading zeros, and
// the key of "b".
NameOrderKey::NameOrderKey(const std::string& name) : name_(name) {
    std::size_t at = 0;
    while (at < name.size()) {
        const bool number = isDigit(name[at]);
        std::size_t end = at;
        while (end < name.size() && isDigit(name[end]) == number)
            ++end;
        Part part{number, {}, 0};
        if (number) {
            std::size_t first = at;
            // The last digit is always kept, so "000" becomes "0" with two leading zeros and not
            // an empty number.
            while (first + 1 < end && name[first] == '0')
                ++first;
            part.key = name.substr(first, end - first);
            part.leadingZeros = first - at;
        } else {
            part.key = collationKey(name.substr(at, end - at));
        }
        parts_.push_back(std::move(part));
        at = end;
    }
}

bool operator<(const NameOrderKey& a, const NameOrderKey& b) {
    const std::size_t common = std::min(a.parts_.size(), b.parts_.size());
    for (std::size_t i = 0; i < common; ++i) {
        const NameOrderKey::Part& p = a.parts_[i];
        const NameOrderKey::Part& q = b.parts_[i];
        // Digits come before letters, as in the locale's collation.
        if (p.number != q.number)
            return p.number;
        // Without leading zeros, more digits mean a larger number: "10" follows "9", though byte
        // by byte it would come first. No conversion is made, so a long run of digits cannot
        // overflow.
        if (p.number && p.key.size() != q.key.size())
            return p.key.size() < q.key.size();
        if (const int order = p.key.compare(q.key); order != 0)
            return order < 0;
    }
    // All shared runs are equal here, so the name that ends first leads: "shot" before "shot2".
    if (a.parts_.size() != b.parts_.size())
        return a.parts_.size() < b.parts_.size();
    // Zeros count only once every run ties: "shot2" precedes "shot02", but "a01b" still precedes
    // "a1c".
    for (std::size_t i = 0; i < common; ++i) {
        if (a.parts_[i].leadingZeros != b.parts_[i].leadingZeros)
            return a.parts_[i].leadingZeros < b.parts_[i].leadingZeros;
    }
    // Different names thus never tie, and the result does not depend on the order in which they
    // were read.
    return a.name_ < b.name_;
}

void sortNames(std::vector<std::string>& names) {
    std::vector<NameOrderKey> keys;
    keys.reserve(names.size());
    for (const std::string& name : names)
        keys.emplace_back(name);
    std::vector<std::size_t> order(names.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(),
              [&keys](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    std::vector<std::string> sorted;
    sorted.reserve(names.size());
    for (const std::size_t i : order)
        sorted.push_back(std::move(names[i]));
    names = std::move(sorted);
}

}  // namespace viewer
