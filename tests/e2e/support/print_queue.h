#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace e2e {

// A print system of the test's own: a CUPS scheduler on a socket in a temporary folder, with one
// stopped queue as its default printer, which keeps every job it is given. Programs started with
// its environment print there, and the test reads the jobs' titles as the queue lists them. The
// scheduler runs only as root; elsewhere, or without cupsd, the queue is not available.
class PrintQueue {
  public:
    PrintQueue();
    ~PrintQueue();
    PrintQueue(const PrintQueue&) = delete;
    PrintQueue& operator=(const PrintQueue&) = delete;

    // Empty when the queue runs, else why it does not.
    const QString& unavailable() const { return unavailable_; }
    // The environment with this print system as its own and the queue as its default printer.
    QProcessEnvironment environment(QProcessEnvironment base) const;
    // The titles of the jobs waiting in the queue, oldest first.
    QStringList jobTitles() const;

  private:
    bool command(const QString& program, const QStringList& arguments,
                 QByteArray* out = nullptr) const;

    QTemporaryDir folder_;
    QString socket_;
    QString queue_ = QStringLiteral("e2e-queue");
    QProcess scheduler_;
    QString unavailable_;
};

}  // namespace e2e
