#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace common {

// Comma-separated fields as the settings files store them: a field ends at a comma or the end of
// the line and loses leading and trailing blanks; a field that begins with a double quote runs to
// the closing quote and may hold commas.
std::vector<std::string> splitFields(std::string_view line);

// The first field of a line (the whole of an unquoted path up to its first comma).
std::string firstField(std::string_view line);
// The text without the blanks (spaces and tabs) at either end.
std::string_view trimBlanks(std::string_view s);

// A field as the path files write it: the text in double quotes.
std::string quoted(std::string_view text);

// Whether a text written as it stands reads back unchanged: it holds no comma and no line break,
// has no blank or tab at either end and does not begin with a double quote.
bool survivesUnquoted(std::string_view text);

// Whether a text written in double quotes reads back unchanged: it holds no double quote and no
// line break.
bool survivesQuoted(std::string_view text);

// Parses a whole field as a decimal integer in the 16-bit range; nothing for anything else.
bool parseInt16(std::string_view field, int& value);

}  // namespace common
