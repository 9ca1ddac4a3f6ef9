// The command lines of "bitmpath.txt" and "wordpath.txt" are whatever the user typed: each is
// split into a program and its arguments, whatever blanks and quotes it holds.
#include <cstddef>
#include <cstdint>

#include <QString>

#include "platform/qt/command_line.h"

namespace {

// The programs of this run: names that end in "paint", whatever comes before.
bool isProgram(const QString& name) {
    return name.endsWith(QLatin1String("paint"));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString line =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QStringList words = qtdesk::splitCommandLine(line, isProgram);
    const QString trimmed = line.trimmed();
    if (trimmed.isEmpty() && !words.isEmpty())
        __builtin_trap();
    // A line that names a program is that program, with no arguments.
    if (isProgram(trimmed) && words != QStringList{trimmed})
        __builtin_trap();
    // A line that begins with a program and a blank starts a program, whatever follows.
    const bool startsWithProgram = [&trimmed] {
        for (qsizetype blank = trimmed.indexOf(QLatin1Char(' ')); blank > 0;
             blank = trimmed.indexOf(QLatin1Char(' '), blank + 1)) {
            if (isProgram(trimmed.left(blank)))
                return true;
        }
        return false;
    }();
    if (startsWithProgram && !isProgram(words.front()))
        __builtin_trap();
    return 0;
}
