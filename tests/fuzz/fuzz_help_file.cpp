// The help files beside the programs are HTML that anyone may have edited: read within its cap,
// decoded, and searched for the keyword's anchor.
#include <fuzzer/FuzzedDataProvider.h>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "platform/qt/help/help_anchors.h"
#include "platform/qt/help/help_file.h"
#include "tests/fuzz/fuzz_folder.h"

namespace {

const std::string& helpFile() {
    static const FuzzFolder folder("fuzz_help_file");
    static const std::string path = (folder.path() / "GRABBIT.hlp").string();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const QString keyword = QString::fromStdString(input.ConsumeRandomLengthString(64));
    const std::string bytes = input.ConsumeRemainingBytesAsString();
    std::ofstream(helpFile(), std::ios::binary | std::ios::trunc) << bytes;
    // Found whatever the case of the name it is asked by.
    const auto html = qtdesk::readHelpFile(QString::fromStdString(helpFile()).toLower());
    if (!html)
        __builtin_trap();
    const QString anchor = qtdesk::anchorFor(*html, keyword);
    if (!anchor.isEmpty() &&
        (anchor.compare(keyword, Qt::CaseInsensitive) != 0 || !html->contains(anchor))) {
        __builtin_trap();
    }
    return 0;
}
