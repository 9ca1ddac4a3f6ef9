// Feeds arbitrary bytes to what turns another program's clipboard data into text and pictures.
// The first byte picks the target the bytes came as.
#include <cstddef>
#include <cstdint>

#include "platform/qt/clipboard/clipboard_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const QList<QByteArray>& targets = qtdesk::clipboardTextTargets();
    const QByteArray& target = targets[data[0] % targets.size()];
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1),
                           static_cast<qsizetype>(size - 1));
    qtdesk::clipboardText(target, bytes);
    const QImage picture = qtdesk::clipboardPicture(bytes);
    if (!picture.isNull())
        qtdesk::bmpFileBytes(picture);
    else
        qtdesk::clipboardPictureSize(bytes);
    return 0;
}
