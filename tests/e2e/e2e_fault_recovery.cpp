// The real programs against the faults a desktop brings: FIFOs where the settings files belong,
// and kill -9 in the middle of a picture save or a large text append. A restart after each kill
// finds every series file whole, no temporary of ours left, and no record glued to a cut one.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QThread>
#include <algorithm>
#include <filesystem>

#include "common/file_replace.h"
#include "tests/e2e/support/desktop_test.h"
#include "tests/e2e/support/x_session.h"

namespace {

using namespace e2e;

constexpr int kKills = 3;

QImage pattern(int width, int height, int seed) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = qRgb((x + seed * 50) & 0xff, (y * 3) & 0xff, (x ^ y) & 0xff);
    }
    return image;
}

class FaultRecoveryTest : public DesktopTest {
  protected:
    // Saves pictures without the overwrite question; text without the date stamp.
    void writeSettings() const {
        const QByteArray p = folder.path().toUtf8();
        folder.write(QStringLiteral("GRABBIT.sys"), "0\r\n");
        folder.write(QStringLiteral("GRABBIT.INI"),
                     p + "/screen\r\n" + p + "/screen.TXT\r\n0,1,0,0,1,0,1,0\r\n");
    }
    void startGrabbit() {
        grabbit = folder.start(QStringLiteral("grabbit"));
        ASSERT_FALSE(waitForGrabbitWindow().isEmpty());
    }
    // Whether grabbit has a file of the program folder open now (an unnamed temporary shows as
    // "#inode (deleted)" there): /proc lists what each descriptor names.
    bool writingInFolder() const {
        namespace fs = std::filesystem;
        const std::string prefix = folder.path().toStdString() + "/";
        std::error_code ec;
        for (fs::directory_iterator it("/proc/" + std::to_string(grabbit->processId()) + "/fd", ec),
             end;
             !ec && it != end; it.increment(ec)) {
            std::error_code linkError;
            if (fs::read_symlink(it->path(), linkError).string().starts_with(prefix))
                return true;
        }
        return false;
    }
    // Kills grabbit with SIGKILL the moment it writes into its folder, then starts it again.
    void killWhileWritingAndRestart() {
        QElapsedTimer waited;
        waited.start();
        // Looked at without a pause: the write of a record lasts milliseconds.
        while (!writingInFolder()) {
            ASSERT_LT(waited.elapsed(), 120000) << "grabbit wrote nothing";
            QThread::yieldCurrentThread();
        }
        grabbit->kill();
        ASSERT_TRUE(grabbit->waitForFinished(20000));
        ASSERT_TRUE(waitUntil([] { return visibleWindows(kGrabbitTitle).isEmpty(); }));
        startGrabbit();
    }
    // The temporaries of ours in the program folder.
    QStringList strays() const {
        QStringList left;
        for (const QString& name :
             QDir(folder.path())
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
            if (common::temporaryTarget(name.toStdString()))
                left << name;
        }
        return left;
    }
    qint64 size(const QString& name) const { return QFileInfo(folder.file(name)).size(); }

    std::unique_ptr<QProcess> grabbit;
};

TEST_F(FaultRecoveryTest, FifosAsTheSettingsFilesDoNotStopTheCaptureProgram) {
    ASSERT_EQ(::mkfifo(folder.file(QStringLiteral("GRABBIT.INI")).toLocal8Bit().constData(), 0600),
              0);
    folder.write(QStringLiteral("GRABBIT.sys"), "0\r\n");
    startGrabbit();
    // Read only once it is a file again: reading the FIFO would wait for a writer for ever.
    EXPECT_TRUE(waitUntil([&] {
        return QFileInfo(folder.file(QStringLiteral("GRABBIT.INI"))).isFile() &&
               folder.read(QStringLiteral("GRABBIT.INI")).endsWith("0,1,0,0,1,1,1,1\r\n");
    })) << "the defaults did not take the FIFO's place";
}

TEST_F(FaultRecoveryTest, AFifoAsTheSettingsFileDoesNotStopTheViewer) {
    ASSERT_EQ(::mkfifo(folder.file(QStringLiteral("LUMORA.INI")).toLocal8Bit().constData(), 0600),
              0);
    auto lumora = folder.start(QStringLiteral("lumora"));
    ASSERT_TRUE(waitForWindow(kLumoraTitle)) << "the viewer's window did not come up";
    EXPECT_TRUE(waitUntil([&] {
        return QFileInfo(folder.file(QStringLiteral("LUMORA.INI"))).isFile();
    })) << "the defaults did not take the FIFO's place";
}

TEST_F(FaultRecoveryTest, KillsDuringPictureSavesLeaveWholeFilesAndNoTemporaries) {
    writeSettings();
    startGrabbit();
    // 18 MB a file: the save takes long enough to be cut.
    const int width = 3000;
    const int height = 2000;
    const qint64 whole = 54 + qint64{width} * 3 * height;
    setClipboardImage(pattern(width, height, 0));
    ASSERT_TRUE(waitUntil([&] { return size(QStringLiteral("screen1.BMP")) == whole; }, 120s));
    // Every run numbers from 1 again: each save replaces screen1.BMP, whole or not at all.
    std::vector<QImage> saved{pattern(width, height, 0)};
    for (int kill = 1; kill <= kKills; ++kill) {
        saved.push_back(pattern(width, height, kill));
        setClipboardImage(saved.back());
        killWhileWritingAndRestart();
    }
    EXPECT_EQ(strays().join(QStringLiteral(", ")).toStdString(), "");
    const QImage left =
        QImage(folder.file(QStringLiteral("screen1.BMP"))).convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(std::find(saved.begin(), saved.end(), left) != saved.end())
        << "screen1.BMP is no picture that was saved";
}

TEST_F(FaultRecoveryTest, KillsDuringLargeAppendsLeaveNoRecordGluedToACutOne) {
    writeSettings();
    startGrabbit();
    // Large enough that its write is cut at the kill.
    const QByteArray body(16 << 20, 'x');
    for (int kill = 1; kill <= kKills; ++kill) {
        setClipboardText("R" + QByteArray::number(kill) + ":" + body);
        killWhileWritingAndRestart();
    }
    setClipboardText("R9:after the restarts");
    ASSERT_TRUE(waitUntil(
        [&] {
            return folder.read(QStringLiteral("screen.TXT")).endsWith("R9:after the restarts\r\n");
        },
        60s));
    // Each line is one record, whole or cut, never the start of the next glued on.
    static const QRegularExpression record(QStringLiteral("^R\\d:[^R]*$"));
    const QList<QByteArray> lines = folder.read(QStringLiteral("screen.TXT")).split('\n');
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        const QString line = QString::fromLatin1(lines[i]).chopped(lines[i].endsWith('\r') ? 1 : 0);
        EXPECT_TRUE(record.match(line).hasMatch())
            << "line " << i + 1 << ": " << line.left(20).toStdString() << "…"
            << line.right(20).toStdString();
    }
}

}  // namespace
