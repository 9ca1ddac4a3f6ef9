/*
 * Splits a settings line into fields, tells whether a text would come back unchanged from such a
 * line, and reads a field as a small integer. A single cursor walks the line, and each field ends
 * by moving it past the next comma or by ending the walk. The two checks for surviving mirror the
 * splitter's rules, so a change to how fields are split must be made in them too.
 */
#include "common/fields.h"

#include <charconv>
#include <cstdint>
#include <limits>

namespace common {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

}  // namespace

std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

std::vector<std::string> splitFields(std::string_view line) {
    std::vector<std::string> fields;
    std::size_t pos = 0;
    // Each comma leads to another round, so "a," gives "a" and an empty field, and an empty line
    // gives one empty field.
    while (true) {
        while (pos < line.size() && isBlank(line[pos]))
            ++pos;
        if (pos < line.size() && line[pos] == '"') {
            const std::size_t close = line.find('"', pos + 1);
            // Without a closing quote the field takes the rest of the line.
            const std::size_t end = close == std::string_view::npos ? line.size() : close;
            // Not trimmed, unlike the unquoted case: blanks inside the quotes belong to the field.
            fields.emplace_back(line.substr(pos + 1, end - pos - 1));
            // Anything between the closing quote and the next comma is dropped.
            const std::size_t comma =
                close == std::string_view::npos ? close : line.find(',', close);
            if (comma == std::string_view::npos)
                break;
            pos = comma + 1;
        } else {
            const std::size_t comma = line.find(',', pos);
            const std::size_t end = comma == std::string_view::npos ? line.size() : comma;
            fields.emplace_back(trimBlanks(line.substr(pos, end - pos)));
            if (comma == std::string_view::npos)
                break;
            pos = comma + 1;
        }
    }
    return fields;
}

std::string firstField(std::string_view line) {
    // front() needs no check, since splitFields returns at least one field.
    return splitFields(line).front();
}

std::string quoted(std::string_view text) {
    // Quotes inside the text are not escaped, so only a text that passes survivesQuoted reads back
    // whole.
    return "\"" + std::string(text) + "\"";
}

bool survivesUnquoted(std::string_view text) {
    return trimBlanks(text).size() == text.size() && text.find_first_of(",\n") == text.npos &&
           !text.starts_with('"');
}

bool survivesQuoted(std::string_view text) {
    return text.find_first_of("\"\n") == text.npos;
}

bool parseInt16(std::string_view field, int& value) {
    field = trimBlanks(field);
    // from_chars takes a minus sign but refuses a plus.
    if (!field.empty() && field.front() == '+')
        field.remove_prefix(1);
    std::int64_t parsed = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), parsed);
    // The end check refuses trailing text: "12a" stops at the "a". On failure `value` keeps what
    // it had.
    if (field.empty() || error != std::errc() || end != field.data() + field.size())
        return false;
    if (parsed < std::numeric_limits<std::int16_t>::min() ||
        parsed > std::numeric_limits<std::int16_t>::max()) {
        return false;
    }
    value = static_cast<int>(parsed);
    return true;
}

}  // namespace common
