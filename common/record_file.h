#pragma once

#include <string>
#include <string_view>

namespace common {

// Appends a record of lines ended by CR LF, in one write, creating the file when missing. The
// record is in the file whole or not at all: a write that fails (a full disk) takes the file back
// to its length before it. A file that does not end with CR LF (a record cut short by a crash or
// a hand edit) gets one first, so no two records ever share a line. Only a regular file is
// appended to; false if it is none or opening, writing or closing fails.
//
// With a `notePath`, the file and its length before the append are noted there (the note written
// whole) for as long as the write runs, so that a kill in the middle of a large record can be
// undone by cutUnfinishedAppend at the next start.
bool appendRecord(const std::string& path, std::string_view record,
                  const std::string& notePath = {});

// Undoes the append that the note tells was under way when the program ended: the file it names
// goes back to its noted length, and only that very file (the same file system and inode) and
// only when it grew since. The note goes. True when something was cut.
bool cutUnfinishedAppend(const std::string& notePath);

}  // namespace common
