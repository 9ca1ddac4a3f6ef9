// The file plumbing under every reader and writer of the programs' own files: whatever lies
// under a name (a file of any size, a FIFO, a folder, a link to either), a read gives the whole
// of a regular file within its cap and nothing else, an append keeps every record on lines of
// its own, a replace leaves the new content and no temporary; none of them ever waits.
#include <fuzzer/FuzzedDataProvider.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/file_replace.h"
#include "common/files.h"
#include "common/record_file.h"
#include "tests/fuzz/fuzz_folder.h"

namespace {

namespace fs = std::filesystem;

// Larger than any input, so that a check reads the whole file.
constexpr std::size_t kLargest = 1 << 20;

enum class Kind { Regular, Fifo, Folder, LinkToFifo, LinkToRegular, Missing, kMaxValue = Missing };

const fs::path& folder() {
    static const FuzzFolder folder("fuzz_file_reader");
    return folder.path();
}

void put(const fs::path& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

// What lies under the name for this input; the regular file's content when there is one.
std::optional<std::string> make(Kind kind, const fs::path& name, const std::string& content) {
    const fs::path target = folder() / "target";
    switch (kind) {
        case Kind::Regular:
            put(name, content);
            return content;
        case Kind::Fifo:
            ::mkfifo(name.c_str(), 0600);
            return std::nullopt;
        case Kind::Folder:
            fs::create_directory(name);
            return std::nullopt;
        case Kind::LinkToFifo:
            ::mkfifo(target.c_str(), 0600);
            fs::create_symlink(target, name);
            return std::nullopt;
        case Kind::LinkToRegular:
            put(target, content);
            fs::create_symlink(target, name);
            return content;
        case Kind::Missing:
            return std::nullopt;
    }
    return std::nullopt;
}

bool entriesLeft(std::size_t expected) {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder()))
        ++count;
    return count == expected;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const Kind kind = input.ConsumeEnum<Kind>();
    const auto cap = input.ConsumeIntegralInRange<std::size_t>(0, 4096);
    const std::string record = input.ConsumeRandomLengthString(4096);
    const std::string content = input.ConsumeRemainingBytesAsString();
    const fs::path name = folder() / "file";
    fs::remove_all(folder());
    fs::create_directory(folder());

    const auto regular = make(kind, name, content);
    const auto read = common::readFile(name.string(), cap);
    if (regular && regular->size() <= cap ? read != regular : read.has_value())
        __builtin_trap();

    // An append goes only to a regular file (or makes one), on lines of its own.
    const bool appended = common::appendRecord(name.string(), record);
    if (appended != (regular.has_value() || kind == Kind::Missing))
        __builtin_trap();
    if (appended) {
        const std::string before = regular.value_or("");
        const bool glued = !before.empty() && !before.ends_with("\r\n");
        if (common::readFile(name.string(), kLargest) != before + (glued ? "\r\n" : "") + record)
            __builtin_trap();
    }

    // A replace leaves the content under the name, and no temporary beside it; only a folder
    // cannot be replaced.
    const bool replaced = common::replaceFile(name.string(), content);
    if (replaced != (kind != Kind::Folder) ||
        (replaced && common::readFile(name.string(), kLargest) != content)) {
        __builtin_trap();
    }
    const bool linked = kind == Kind::LinkToFifo || kind == Kind::LinkToRegular;
    if (!entriesLeft(linked ? 2 : 1))
        __builtin_trap();
    return 0;
}
