// Feeds arbitrary bytes to the picture reader as a file's content arrives: from a file on disk
// through the checks every read goes through, at a slot's size as the viewer reads it first and
// in the part a full-HD screen shows as the full-screen window reads it, and whole from memory.
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

#include "platform/qt/pictures/picture_reader.h"
#include "tests/fuzz/gui_fuzz_setup.h"
#include "tests/fuzz/slot_size.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const QTemporaryDir folder;
    static const QString path = folder.filePath(QStringLiteral("input.bmp"));
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
        file.write(bytes) == bytes.size()) {
        file.close();
        qtdesk::readPictureFile(path, 15, 15, fullHdSlotSize);
        qtdesk::readPicturePart(path, 15, 15, QSize(1922, 1082));
    }
    qtdesk::readPictureData(bytes, 15, 15);
    return 0;
}
