/*
 * Finds the program in a typed command line by trying readings in turn, the most literal first,
 * and asking isProgram about each. Passing the test in keeps the splitting free of the file
 * system; isStartableProgram is a test that does look there.
 */
#include "platform/qt/command_line.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace qtdesk {

QStringList splitCommandLine(const QString& commandLine,
                             const std::function<bool(const QString&)>& isProgram) {
    const QString line = commandLine.trimmed();
    if (line.isEmpty())
        return {};
    if (isProgram(line))
        return {line};
    const QStringList words = QProcess::splitCommand(line);
    if (!words.isEmpty() && isProgram(words.front()))
        return words;
    // For /opt/My App/run -v this tries "/opt/My", then "/opt/My App/run", leaving "-v" as the
    // argument.
    for (qsizetype blank = line.indexOf(QLatin1Char(' ')); blank > 0;
         blank = line.indexOf(QLatin1Char(' '), blank + 1)) {
        const QString program = line.left(blank);
        if (isProgram(program))
            return QStringList{program} + QProcess::splitCommand(line.mid(blank + 1));
    }
    return words;
}

bool isStartableProgram(const QString& name) {
    if (name.contains(QLatin1Char('/'))) {
        const QFileInfo file(name);
        return file.isFile() && file.isExecutable();
    }
    return !QStandardPaths::findExecutable(name).isEmpty();
}

}  // namespace qtdesk
