#pragma once

#include <optional>
#include <string>

#include "common/file_descriptor.h"
#include "platform/picture.h"

namespace capture {

// The picture series as one word-processor document, written picture by picture into a file
// of its own: a flat OpenDocument text (.fodt), which office suites open as a new document.
// Each picture stands inline in a paragraph of its own at its natural size, the paragraph after
// it holds its file name, and the end marker closes the document in a paragraph of its own.
// The file goes with the object unless it is kept; a kept one goes with the next document made
// in the folder.
class SeriesDocument {
  public:
    // A new file under a fresh name in the folder, after the kept documents of earlier series
    // are removed from it; nothing when none can be made there.
    static std::optional<SeriesDocument> create(const std::string& folder);
    ~SeriesDocument();
    SeriesDocument(SeriesDocument&& other) noexcept;
    SeriesDocument& operator=(SeriesDocument&&) = delete;
    SeriesDocument(const SeriesDocument&) = delete;
    SeriesDocument& operator=(const SeriesDocument&) = delete;

    const std::string& path() const { return path_; }
    // False when the file could not be written.
    bool addPicture(const platform::PictureData& picture, const std::string& name);
    // Writes the end marker and completes the file.
    bool finish(const std::string& marker);
    // The file stays where it is when this object goes: another program reads it, and may do so
    // only later (after a dialog of its own has been answered).
    void keep() { kept_ = true; }

  private:
    SeriesDocument(std::string path, common::FileDescriptor file);
    bool write(const std::string& text);

    std::string path_;
    common::FileDescriptor file_;
    int pictures_ = 0;
    bool kept_ = false;
};

// A paragraph's text in the document's XML: the markup characters escaped, blanks kept as they
// are (the format collapses runs of them otherwise), tabs as tabs, and everything the document
// cannot hold as text (control characters, bytes that are no UTF-8) as U+FFFD.
std::string paragraphText(const std::string& text);

}  // namespace capture
