#pragma once

#include <QString>
#include <optional>

namespace qtdesk {

// A help file is HTML of at most this many bytes; a larger one is no help file.
inline constexpr std::size_t kLargestHelpFile = 8 << 20;

// The text of a help file, or nothing when it is no regular file that can be read whole (a
// FIFO or a device of that name is never waited on). The caller resolves the name without
// regard to case.
std::optional<QString> readHelpFile(const QString& path);

}  // namespace qtdesk
