#include "tests/e2e/support/print_queue.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "tests/e2e/support/x_session.h"

namespace e2e {

namespace {

const QString kScheduler = QStringLiteral("/usr/sbin/cupsd");

bool writeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(content) == content.size();
}

}  // namespace

PrintQueue::PrintQueue() {
    if (::getuid() != 0) {
        unavailable_ = QStringLiteral("the CUPS scheduler runs only as root");
        return;
    }
    if (!QFileInfo(kScheduler).isExecutable()) {
        unavailable_ = QStringLiteral("cupsd is not installed");
        return;
    }
    const QString root = folder_.path();
    for (const char* sub : {"etc/ppd", "spool/tmp", "cache", "state", "log"})
        QDir().mkpath(root + QLatin1Char('/') + QLatin1String(sub));
    socket_ = root + QStringLiteral("/cups.sock");
    const QByteArray r = root.toUtf8();
    const bool written =
        writeFile(root + QStringLiteral("/etc/cups-files.conf"),
                  "ServerRoot " + r + "/etc\nRequestRoot " + r + "/spool\nTempDir " + r +
                      "/spool/tmp\nCacheDir " + r + "/cache\nStateDir " + r + "/state\nAccessLog " +
                      r + "/log/access_log\nErrorLog " + r + "/log/error_log\nPageLog " + r +
                      "/log/page_log\nSystemGroup root\nFileDevice Yes\nSandboxing Relaxed\n") &&
        writeFile(root + QStringLiteral("/etc/cupsd.conf"),
                  "Listen " + socket_.toUtf8() +
                      "\nLogLevel warn\nWebInterface No\nBrowsing No\nDefaultAuthType None\n"
                      "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                      "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n"
                      "</Policy>\n");
    if (!written) {
        unavailable_ = QStringLiteral("the scheduler's configuration could not be written");
        return;
    }
    scheduler_.setProcessChannelMode(QProcess::ForwardedChannels);
    scheduler_.start(kScheduler, {QStringLiteral("-f"), QStringLiteral("-c"),
                                  root + QStringLiteral("/etc/cupsd.conf"), QStringLiteral("-s"),
                                  root + QStringLiteral("/etc/cups-files.conf")});
    if (!scheduler_.waitForStarted() ||
        !waitUntil([&] { return command(QStringLiteral("lpstat"), {QStringLiteral("-r")}); })) {
        unavailable_ = QStringLiteral("the CUPS scheduler did not start");
        return;
    }
    // A stopped queue keeps its jobs: nothing is printed, and each title stays to be read.
    const QString device = QStringLiteral("file:///dev/null");
    if (!command(QStringLiteral("lpadmin"), {QStringLiteral("-p"), queue_, QStringLiteral("-E"),
                                             QStringLiteral("-v"), device}) ||
        !command(QStringLiteral("lpadmin"), {QStringLiteral("-d"), queue_}) ||
        !command(QStringLiteral("cupsdisable"), {queue_})) {
        unavailable_ = QStringLiteral("the queue could not be set up");
    }
}

PrintQueue::~PrintQueue() {
    if (scheduler_.state() != QProcess::NotRunning) {
        scheduler_.terminate();
        if (!scheduler_.waitForFinished(10000)) {
            scheduler_.kill();
            scheduler_.waitForFinished();
        }
    }
}

QProcessEnvironment PrintQueue::environment(QProcessEnvironment base) const {
    base.insert(QStringLiteral("CUPS_SERVER"), socket_);
    base.insert(QStringLiteral("PRINTER"), queue_);
    base.remove(QStringLiteral("LPDEST"));
    return base;
}

QStringList PrintQueue::jobTitles() const {
    QByteArray out;
    if (!command(QStringLiteral("lpq"), {QStringLiteral("-P"), queue_}, &out))
        return {};
    // Rank, Owner, Job, File(s) (the job's title), Total Size: in the columns of the heading.
    const QStringList lines = QString::fromUtf8(out).split(QLatin1Char('\n'));
    qsizetype from = -1;
    qsizetype to = -1;
    QStringList titles;
    for (const QString& line : lines) {
        if (from < 0) {
            from = line.indexOf(QStringLiteral("File(s)"));
            to = line.indexOf(QStringLiteral("Total Size"));
            if (to <= from)
                from = -1;
            continue;
        }
        if (line.size() > from)
            titles << line.mid(from, to - from).trimmed();
    }
    return titles;
}

bool PrintQueue::command(const QString& program, const QStringList& arguments,
                         QByteArray* out) const {
    QProcess process;
    process.setProcessEnvironment(environment(QProcessEnvironment::systemEnvironment()));
    process.start(program, arguments);
    if (!process.waitForFinished(20000)) {
        process.kill();
        process.waitForFinished();
        return false;
    }
    if (out)
        *out = process.readAllStandardOutput();
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

}  // namespace e2e
