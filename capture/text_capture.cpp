#include "capture/text_capture.h"

#include "common/files.h"

namespace capture {

std::string appendNoteFile(const std::string& programFolder) {
    return programFolder + "/.grabbit-append";
}

namespace {

bool isContinuationByte(char c) {
    // UTF-8 bytes after the first have the form 10xxxxxx: of C3 A9, one character, only A9
    // matches.
    return (static_cast<unsigned char>(c) & 0xc0) == 0x80;
}

}  // namespace

std::string crLfLineEnds(std::string_view text) {
    std::string converted;
    converted.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            converted += common::kCrLf;
            // A CR LF pair is one line end; without the skip it would come out doubled.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            converted += c;
        }
    }
    return converted;
}

std::string textRecord(std::string_view text, bool stamp, std::string_view dateTime) {
    std::string record;
    if (stamp) {
        record += common::kCrLf;
        record += dateTime;
        record += common::kCrLf;
    }
    record += crLfLineEnds(text);
    record += common::kCrLf;
    return record;
}

std::size_t characterCount(std::string_view text) {
    std::size_t count = 0;
    for (char c : text) {
        if (!isContinuationByte(c))
            ++count;
    }
    return count;
}

void appendToTextBuffer(std::string& buffer, std::string_view text, std::string_view record) {
    if (characterCount(buffer) + characterCount(text) > kTextBufferLimit)
        buffer.clear();
    std::size_t excess = characterCount(record);
    if (excess <= kTextBufferLimit) {
        buffer += record;
        return;
    }
    excess -= kTextBufferLimit;
    std::size_t cut = 0;
    // Each round drops one whole character, so the cut never splits one: 31503 characters lose
    // their first 3.
    while (excess > 0 && cut < record.size()) {
        ++cut;
        while (cut < record.size() && isContinuationByte(record[cut]))
            ++cut;
        --excess;
    }
    buffer = record.substr(cut);
}

}  // namespace capture
