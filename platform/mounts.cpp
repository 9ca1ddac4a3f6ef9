/*
 * Turns the mount table into a sorted list of mount points and picks from such a list the one a
 * path lies under. The first step reads the table; the second compares text alone and never asks
 * the disk, so links and ".." in a path are not resolved. One list can therefore serve many
 * lookups.
 */
#include "platform/mounts.h"

#include <mntent.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string_view>

namespace platform {

namespace {

// Kernel file systems that hold no files of the user's; a drive list of them is only noise.
bool kernelFileSystem(std::string_view type) {
    // Whole names are compared: "fusectl" is dropped, while "fuse.sshfs" stays in.
    static constexpr std::string_view kTypes[] = {
        "autofs", "binfmt_misc", "bpf",        "cgroup",    "cgroup2", "configfs", "debugfs",
        "devpts", "efivarfs",    "fusectl",    "hugetlbfs", "mqueue",  "nsfs",     "proc",
        "pstore", "rpc_pipefs",  "securityfs", "sysfs",     "tracefs"};
    return std::find(std::begin(kTypes), std::end(kTypes), type) != std::end(kTypes);
}

}  // namespace

std::vector<std::string> mountPoints(const std::string& mountTable) {
    std::vector<std::string> mounts;
    // getmntent undoes the octal escapes (\040 for a blank) of the kernel's table.
    if (FILE* table = ::setmntent(mountTable.c_str(), "r")) {
        while (const mntent* entry = ::getmntent(table)) {
            if (entry->mnt_dir && entry->mnt_dir[0] == '/' &&
                !(entry->mnt_type && kernelFileSystem(entry->mnt_type)))
                mounts.emplace_back(entry->mnt_dir);
        }
        ::endmntent(table);
    }
    // A table that cannot be opened leaves the list empty, and the result is then just "/".
    if (std::find(mounts.begin(), mounts.end(), "/") == mounts.end())
        mounts.emplace_back("/");
    std::sort(mounts.begin(), mounts.end());
    // unique drops only neighbouring repeats, so the sort has to come first.
    mounts.erase(std::unique(mounts.begin(), mounts.end()), mounts.end());
    return mounts;
}

std::string mountPointOf(const std::string& path, const std::vector<std::string>& mounts) {
    std::string best = "/";
    for (const std::string& mount : mounts) {
        // The slash after the prefix keeps "/mnt/data2" out of "/mnt/data". The root needs its own
        // test, as in "/home" the character after "/" is "h".
        const bool holds = mount == "/" || path == mount ||
                           (path.size() > mount.size() &&
                            path.compare(0, mount.size(), mount) == 0 && path[mount.size()] == '/');
        if (holds && mount.size() > best.size())
            best = mount;
    }
    return best;
}

}  // namespace platform
