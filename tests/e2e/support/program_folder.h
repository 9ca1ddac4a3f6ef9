#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <memory>

namespace e2e {

// A fresh program folder holding copies of the built executables and help files, as a user's
// installation would; the programs keep their settings files there.
class ProgramFolder {
  public:
    ProgramFolder();
    ~ProgramFolder();

    const QString& path() const { return path_; }
    // The runtime folder its programs are started with.
    const QString& runtime() const { return runtime_; }
    QString file(const QString& name) const { return path_ + QLatin1Char('/') + name; }
    QByteArray read(const QString& name) const;
    void write(const QString& name, const QByteArray& content) const;
    bool exists(const QString& name) const;
    // Settings for grabbit that skip the start-up help: the picture series and the text file in
    // this folder, and the options given.
    void writeGrabbitSettings(const QByteArray& options = "0,1,0,0,1,1,1,1") const;

    // Starts a program of the folder; each folder has its own runtime folder, so instances in
    // other tests never see each other. Its error output goes to `errorFile` when one is named,
    // so a test can read what the program (or a sanitizer) reported.
    std::unique_ptr<QProcess> start(const QString& program, const QString& errorFile = {},
                                    const QStringList& arguments = {}) const;

  private:
    QString path_;
    QString runtime_;
};

// Starts an executable the way a program folder's programs are started: in the runtime folder
// given (so instances in other tests never see each other) and on the test's X server.
std::unique_ptr<QProcess> startProgram(const QString& executable, const QString& workingFolder,
                                       const QString& runtimeFolder,
                                       QProcessEnvironment environment,
                                       const QString& errorFile = {},
                                       const QStringList& arguments = {});

}  // namespace e2e
