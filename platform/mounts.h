#pragma once

#include <string>
#include <vector>

namespace platform {

// The drives of this system: the mount points of the mounted file systems that can hold the
// user's files (not /proc, /sys and their kind), without repeats, sorted by name; "/" always.
std::vector<std::string> mountPoints(const std::string& mountTable = "/proc/self/mounts");

// The drive of a path: the longest mount point that holds it ("/" when none does).
std::string mountPointOf(const std::string& path, const std::vector<std::string>& mounts);

}  // namespace platform
