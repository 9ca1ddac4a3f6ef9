#pragma once

#include <string>
#include <vector>

namespace platform {

// The drives of this system: the mount points of the mounted file systems, without repeats,
// sorted by name.
std::vector<std::string> mountPoints(const std::string& mountTable = "/proc/self/mounts");

// The drive of a path: the longest mount point that holds it ("/" when none does).
std::string mountPointOf(const std::string& path, const std::vector<std::string>& mounts);

}  // namespace platform
