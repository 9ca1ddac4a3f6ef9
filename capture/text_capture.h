#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace capture {

inline constexpr std::size_t kTextBufferLimit = 31500;

// Beside the program: which text file an append was going into, and its length before, while
// the append runs. A note found at start-up tells of an append a kill cut short.
std::string appendNoteFile(const std::string& programFolder);

// The text with every line end as CR LF: Linux programs put bare LF on the clipboard, a lone CR
// comes from old Mac text, and the text file holds CR LF throughout.
std::string crLfLineEnds(std::string_view text);

// What one text capture appends to the text file, its closing CR LF included, the text's own line
// ends made CR LF. A stamped record starts with an empty line and the date line.
std::string textRecord(std::string_view text, bool stamp, std::string_view dateTime);

// Characters, not bytes: the clipboard text is UTF-8.
std::size_t characterCount(std::string_view text);

// Adds a record to the buffer of text captured since start-up: the buffer is emptied first when
// it and the new text together pass the limit, and a single record longer than the limit keeps
// only its last characters.
void appendToTextBuffer(std::string& buffer, std::string_view text, std::string_view record);

}  // namespace capture
