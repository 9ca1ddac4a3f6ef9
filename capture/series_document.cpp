/*
 * Writes a picture series as one flat OpenDocument text file, each picture embedded as a base64
 * bitmap with its name in the paragraph below. Creation clears out earlier documents, makes a
 * uniquely named file and writes the head; pictures are then appended in call order, and finishing
 * adds a marker paragraph, the closing tags and the close. Output only ever goes forward, so
 * finishing has to come last. The object owns the file on disk and deletes it on destruction
 * unless it is marked as kept.
 */
#include "capture/series_document.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include "common/bmp_file.h"

namespace capture {

namespace {

// Leaves the body and text elements open; kTail closes them, so only whole paragraphs may be
// written in between.
constexpr const char* kHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<office:document"
    " xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
    " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\""
    " xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\""
    " xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\""
    " xmlns:xlink=\"http://www.w3.org/1999/xlink\""
    " office:version=\"1.3\" office:mimetype=\"application/vnd.oasis.opendocument.text\">\n"
    "<office:body><office:text>\n";
constexpr const char* kTail = "</office:text></office:body></office:document>\n";
// The UTF-8 bytes of U+FFFD, the replacement character.
constexpr const char* kReplacement = "\xef\xbf\xbd";
constexpr double kTwipsPerInch = 1440;
constexpr const char* kNamePrefix = "grabbit-series-";
constexpr const char* kSuffix = ".fodt";

std::string base64(const std::string& bytes) {
    static constexpr char kDigits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Four digits for every started group of three bytes: 4 bytes give (4 + 2) / 3 * 4 = 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    // Written as i + 2 < size because size - 2 would wrap round for inputs shorter than two bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        // The casts keep bytes from 0x80 up from being sign-extended over their neighbours. Three
        // bytes make 24 bits, cut into four 6-bit digits: "Man" becomes "TWFu".
        const std::uint32_t n = static_cast<std::uint8_t>(bytes[i]) << 16 |
                                static_cast<std::uint8_t>(bytes[i + 1]) << 8 |
                                static_cast<std::uint8_t>(bytes[i + 2]);
        out += kDigits[n >> 18];
        out += kDigits[(n >> 12) & 63];
        out += kDigits[(n >> 6) & 63];
        out += kDigits[n & 63];
    }
    // One or two bytes are left over; the missing ones count as zero bits and padding fills the
    // group: "M" becomes "TQ==", "Ma" becomes "TWE=".
    if (i < bytes.size()) {
        const bool two = i + 1 < bytes.size();
        const std::uint32_t n = static_cast<std::uint8_t>(bytes[i]) << 16 |
                                (two ? static_cast<std::uint8_t>(bytes[i + 1]) << 8 : 0);
        out += kDigits[n >> 18];
        out += kDigits[(n >> 12) & 63];
        out += two ? kDigits[(n >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// Converts twips to an inch length with four decimals: 2160 twips give "1.5000in".
std::string inches(double twips) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4fin", twips / kTwipsPerInch);
    return text;
}

// The length of the UTF-8 sequence at `at` and the character it stands for; 0 when the bytes
// there are no well-formed sequence.
std::pair<std::size_t, char32_t> decode(const std::string& text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t lead = byte(at);
    if (lead < 0x80)
        return {1, lead};
    std::size_t length = 0;
    char32_t code = 0;
    // The smallest character that needs this many bytes. Anything below it is an overlong form and
    // is refused: c0 80 would decode to 0, which is under 0x80.
    char32_t least = 0;
    if ((lead & 0xe0) == 0xc0) {
        length = 2;
        code = lead & 0x1f;
        least = 0x80;
    } else if ((lead & 0xf0) == 0xe0) {
        length = 3;
        code = lead & 0x0f;
        least = 0x800;
    } else if ((lead & 0xf8) == 0xf0) {
        length = 4;
        code = lead & 0x07;
        least = 0x10000;
    } else {
        // A continuation byte with no lead before it, or a byte from f8 up, starts no sequence.
        return {0, 0};
    }
    // The text ends inside the sequence; tested before the loop reads the further bytes.
    if (at + length > text.size())
        return {0, 0};
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xc0) != 0x80)
            return {0, 0};
        // Each continuation byte adds six bits: e2 82 ac goes from 2 to 0x82 to 0x20ac.
        code = code << 6 | (byte(at + i) & 0x3f);
    }
    const bool surrogate = code >= 0xd800 && code <= 0xdfff;
    if (code < least || code > 0x10ffff || surrogate)
        return {0, 0};
    return {length, code};
}

// Characters that are no text: C0 and C1 controls, and what XML cannot hold.
bool unprintable(char32_t code) {
    return code < 0x20 || (code >= 0x7f && code <= 0x9f) || code == 0xfffe || code == 0xffff;
}

}  // namespace

// Turns plain text into paragraph content. Blanks are only counted until the next other character
// or the end, because the format collapses runs of them: "a  b" becomes a, one plain blank, a
// text:s element with count 1, then b. Two leading blanks become one element with count 2.
std::string paragraphText(const std::string& text) {
    std::string out;
    std::size_t blanks = 0;
    const auto flushBlanks = [&](bool atEnd) {
        // One blank stays a blank between words; the others, and a first or last one, are
        // written as spaces the format keeps.
        if (blanks == 0)
            return;
        std::size_t kept = 0;
        if (!out.empty() && !atEnd) {
            out += ' ';
            kept = 1;
        }
        if (blanks > kept)
            out += "<text:s text:c=\"" + std::to_string(blanks - kept) + "\"/>";
        blanks = 0;
    };
    for (std::size_t at = 0; at < text.size();) {
        const auto [length, code] = decode(text, at);
        if (code == ' ') {
            ++blanks;
            ++at;
            continue;
        }
        flushBlanks(false);
        // Only the one bad byte is replaced and skipped, so decoding picks up again at the next
        // byte that starts a valid sequence.
        if (length == 0) {
            out += kReplacement;
            ++at;
            continue;
        }
        // Has to come before the unprintable test, which would turn a tab into a replacement
        // character, as it does a line break.
        if (code == '\t')
            out += "<text:tab/>";
        else if (unprintable(code))
            out += kReplacement;
        else if (code == '&')
            out += "&amp;";
        else if (code == '<')
            out += "&lt;";
        else if (code == '>')
            out += "&gt;";
        else
            out.append(text, at, length);
        at += length;
    }
    flushBlanks(true);
    return out;
}

namespace {

// The documents of earlier series that this user's programs left in the folder: the name
// mkstemps gave, and a regular file of ours (another user's stay, and a link is never followed).
void removeEarlierDocuments(const std::string& folder) {
    // With the error code passed in, a folder that cannot be opened gives an empty loop instead of
    // an exception.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        struct stat info {};
        // The exact length, 15 + 6 + 5 = 26, leaves room for just the six characters mkstemps
        // fills in.
        const bool series = name.size() == std::strlen(kNamePrefix) + 6 + std::strlen(kSuffix) &&
                            name.starts_with(kNamePrefix) && name.ends_with(kSuffix);
        if (series && ::lstat(entry.path().c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            info.st_uid == ::getuid())
            ::unlink(entry.path().c_str());
    }
}

}  // namespace

std::optional<SeriesDocument> SeriesDocument::create(const std::string& folder) {
    removeEarlierDocuments(folder);
    std::string name = folder + "/" + kNamePrefix + "XXXXXX" + kSuffix;
    // mkstemps overwrites the six X in place, so it needs a writable buffer, and the suffix length
    // to find them. Afterwards name holds the real path.
    common::FileDescriptor file(::mkstemps(name.data(), static_cast<int>(std::strlen(kSuffix))));
    if (!file.valid())
        return std::nullopt;
    // From here the object answers for the file on disk, so its destructor also covers the return
    // after a failed head.
    SeriesDocument document(std::move(name), std::move(file));
    if (!document.write(kHead))
        return std::nullopt;
    return document;
}

SeriesDocument::SeriesDocument(std::string path, common::FileDescriptor file)
    : path_(std::move(path)), file_(std::move(file)) {}

// The source is marked as kept, otherwise its destructor would delete the file that now belongs to
// the new object. Returning from create goes through this move.
SeriesDocument::SeriesDocument(SeriesDocument&& other) noexcept
    : path_(std::move(other.path_)),
      file_(std::move(other.file_)),
      pictures_(other.pictures_),
      kept_(std::exchange(other.kept_, true)) {}

SeriesDocument::~SeriesDocument() {
    if (!kept_)
        ::unlink(path_.c_str());
}

bool SeriesDocument::write(const std::string& text) {
    return file_.valid() && common::writeAll(file_.get(), text);
}

bool SeriesDocument::addPicture(const platform::PictureData& picture, const std::string& name) {
    const auto bmp =
        common::encodeBmp(picture.width, picture.height, picture.pixels, common::BmpDepth::Bits24);
    // A picture that cannot be encoded is refused before anything is written or counted, so the
    // numbering has no gap.
    if (!bmp)
        return false;
    ++pictures_;
    // The frame takes its size from the picture's twips, not its pixels. The writes are chained,
    // so the first that fails stops the rest.
    return write("<text:p><draw:frame draw:name=\"Picture " + std::to_string(pictures_) +
                 "\" text:anchor-type=\"as-char\" svg:width=\"" + inches(picture.widthTwips) +
                 "\" svg:height=\"" + inches(picture.heightTwips) +
                 "\"><draw:image><office:binary-data>") &&
           write(base64(*bmp)) &&
           write("</office:binary-data></draw:image></draw:frame></text:p>\n<text:p>" +
                 paragraphText(name) + "</text:p>\n");
}

// The result of the close counts too, since a write error may only show there. Finishing does not
// mark the file as kept.
bool SeriesDocument::finish(const std::string& marker) {
    return write("<text:p>" + paragraphText(marker) + "</text:p>\n") && write(kTail) &&
           file_.close();
}

}  // namespace capture
