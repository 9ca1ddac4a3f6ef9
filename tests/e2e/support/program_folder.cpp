#include "tests/e2e/support/program_folder.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <stdexcept>

namespace e2e {

namespace {

QString makeTempFolder(const char* pattern) {
    QTemporaryDir dir(QDir::tempPath() + QLatin1Char('/') + QLatin1String(pattern));
    if (!dir.isValid())
        throw std::runtime_error("no temporary folder");
    // dir is destroyed on return and would take the folder with it; from here on ~ProgramFolder
    // does the removing.
    dir.setAutoRemove(false);
    return dir.path();
}

}  // namespace

ProgramFolder::ProgramFolder()
    : path_(makeTempFolder("grabbit-e2e-XXXXXX")), runtime_(makeTempFolder("grabbit-run-XXXXXX")) {
    // XDG_RUNTIME_DIR is expected to be open to its owner alone, mode 0700.
    QFile::setPermissions(runtime_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QDir built(QStringLiteral(GRABBIT_BIN_DIR));
    // Only plain files are copied, not subfolders; QFile::copy carries the permissions over, so
    // the programs stay executable.
    for (const QString& name : built.entryList(QDir::Files)) {
        QFile::copy(built.filePath(name), file(name));
    }
}

ProgramFolder::~ProgramFolder() {
    QDir(path_).removeRecursively();
    QDir(runtime_).removeRecursively();
}

// A file that cannot be opened reads the same as an empty one; exists tells a missing file apart.
QByteArray ProgramFolder::read(const QString& name) const {
    QFile in(file(name));
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

void ProgramFolder::write(const QString& name, const QByteArray& content) const {
    QFile out(file(name));
    if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        out.write(content);
}

void ProgramFolder::writeGrabbitSettings(const QByteArray& options) const {
    const QByteArray p = path_.toUtf8();
    write(QStringLiteral("GRABBIT.sys"), "0\r\n");
    // The options become the third line, after the picture path and the text file, both inside
    // this folder.
    write(QStringLiteral("GRABBIT.INI"),
          p + "/screen\r\n" + p + "/screen.TXT\r\n" + options + "\r\n");
}

bool ProgramFolder::exists(const QString& name) const {
    return QFile::exists(file(name));
}

std::unique_ptr<QProcess> ProgramFolder::start(const QString& program, const QString& errorFile,
                                               const QStringList& arguments) const {
    return startProgram(file(program), path_, runtime_, QProcessEnvironment::systemEnvironment(),
                        errorFile, arguments);
}

std::unique_ptr<QProcess> startProgram(const QString& executable, const QString& workingFolder,
                                       const QString& runtimeFolder,
                                       QProcessEnvironment environment, const QString& errorFile,
                                       const QStringList& arguments) {
    auto process = std::make_unique<QProcess>();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // Qt and the system libraries keep caches for the life of the process; only the unit tests
    // hunt leaks.
    environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    process->setProcessEnvironment(environment);
    process->setWorkingDirectory(workingFolder);
    if (errorFile.isEmpty()) {
        process->setProcessChannelMode(QProcess::ForwardedChannels);
    } else {
        process->setProcessChannelMode(QProcess::ForwardedOutputChannel);
        process->setStandardErrorFile(errorFile);
    }
    process->start(executable, arguments);
    process->waitForStarted();
    return process;
}

}  // namespace e2e
