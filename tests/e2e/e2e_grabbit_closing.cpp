// Closing the real grabbit while a capture waits inside it: in the one-second wait of the
// predefined-area mode, and while the graphic-program hand-off waits for the started program's
// window. The program must answer the closing notice, store its files and end cleanly.
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <optional>

#include "capture/main_window.h"
#include "tests/e2e/support/desktop_test.h"
#include "tests/e2e/support/form_pixels.h"
#include "tests/e2e/support/x_session.h"

namespace {

using namespace e2e;

// The pid of a running process whose command line is exactly these arguments.
std::optional<qint64> processWithArguments(const QByteArrayList& arguments) {
    const QByteArray wanted = arguments.join('\0') + '\0';
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (!number)
            continue;
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(entry));
        if (cmdline.open(QIODevice::ReadOnly) && cmdline.readAll() == wanted)
            return pid;
    }
    return std::nullopt;
}

class GrabbitClosingTest : public DesktopTest {
  protected:
    void TearDown() override {
        if (started)
            ::kill(static_cast<pid_t>(*started), SIGTERM);
    }

    // Starts grabbit without the start-up help, with the output options of line 3; its error
    // output is kept for the end.
    QString start(const QByteArray& values) {
        folder.write(QStringLiteral("GRABBIT.sys"), "0\r\n");
        folder.write(QStringLiteral("GRABBIT.INI"), settings(values));
        grabbit = folder.start(QStringLiteral("grabbit"), errorFile());
        mainWindow = waitForGrabbitWindow();
        return mainWindow;
    }

    QByteArray settings(const QByteArray& values) const {
        const QByteArray p = folder.path().toUtf8();
        return p + "/screen\r\n" + p + "/screen.TXT\r\n" + values + "\r\n";
    }

    QString errorFile() const { return folder.file(QStringLiteral("errors.txt")); }

    // Clicks a control of the main window where the window's definition places it.
    void clickMain(const std::string& control) {
        clickInWindow(mainWindow,
                      innerOrigin(mainWindow, mainForm.form()) + mainForm.centre(control));
    }

    // Both files changed behind the program's back: only the closing steps put them right.
    void spoilFiles() {
        folder.write(QStringLiteral("GRABBIT.INI"), "stale");
        folder.write(QStringLiteral("GRABBIT.sys"), "stale");
    }

    // Asks the main window to close, answers the closing notice and waits for the end.
    void closeAndAnswerTheNotice() {
        requestClose(mainWindow);
        const auto notice = waitForNewWindow(kGrabbitTitle, {mainWindow});
        ASSERT_TRUE(notice) << "no closing notice";
        pressKeys(*notice, {QStringLiteral("Return")});
        ASSERT_TRUE(grabbit->waitForFinished(30000)) << "grabbit did not end";
    }

    void expectACleanEnd(const QByteArray& values) {
        EXPECT_EQ(grabbit->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(grabbit->exitCode(), 0);
        EXPECT_EQ(folder.read(QStringLiteral("GRABBIT.INI")), settings(values));
        EXPECT_EQ(folder.read(QStringLiteral("GRABBIT.sys")), QByteArray("0\r\n"));
        const QByteArray errors = folder.read(QStringLiteral("errors.txt"));
        EXPECT_FALSE(errors.contains("Sanitizer")) << errors.toStdString();
        EXPECT_FALSE(errors.contains("runtime error")) << errors.toStdString();
    }

    const FormModel<capture::MainWindow> mainForm;
    std::unique_ptr<QProcess> grabbit;
    QString mainWindow;
    std::optional<qint64> started;
};

TEST_F(GrabbitClosingTest, ClosingDuringThePredefinedAreaWaitEndsCleanly) {
    const QByteArray values = "0,1,0,0,1,1,1,1";
    ASSERT_FALSE(start(values).isEmpty());
    clickMain("Option6");  // "Capture Predefined Screen Area"
    spoilFiles();
    setClipboardText("copied text");
    // The area on the clipboard is grabbit's own: the wait of one second has begun.
    ASSERT_TRUE(waitUntil([] {
        return clipboard(QStringLiteral("TARGETS")).contains("image/png");
    })) << "no area was put on the clipboard";
    closeAndAnswerTheNotice();
    expectACleanEnd(values);
}

TEST_F(GrabbitClosingTest, ClosingWhileTheHandOffWaitsForTheProgramWindowEndsCleanly) {
    // A program that never shows a window; its fraction of a second names it among the others.
    const QByteArray marker = "30." + QByteArray::number(static_cast<qint64>(::getpid()));
    folder.write(QStringLiteral("bitmpath.txt"), "\"/bin/sleep " + marker + "\"\r\n");
    const QByteArray values = "0,0,0,1,1,1,1,1";
    ASSERT_FALSE(start(values).isEmpty());
    spoilFiles();
    setClipboardText("starts the hand-off");
    ASSERT_TRUE(waitUntil([&] {
        started = processWithArguments({"/bin/sleep", marker});
        return started.has_value();
    })) << "the graphic program was not started";
    closeAndAnswerTheNotice();
    expectACleanEnd(values);
}

TEST_F(GrabbitClosingTest, ACloseRequestBehindABoxBringsTheNotice) {
    const QByteArray values = "0,1,0,0,1,1,1,1";
    ASSERT_FALSE(start(values).isEmpty());
    spoilFiles();
    clickMain("Command7");
    const auto input = waitForNewWindow(kGrabbitTitle, {mainWindow});
    ASSERT_TRUE(input) << "no interval box";
    // The box blocks the main window, and the request is still acted on at once.
    requestClose(mainWindow);
    const auto notice = waitForNewWindow(kGrabbitTitle, {mainWindow, *input}, 10s);
    ASSERT_TRUE(notice) << "the close request was lost";
    pressKeys(*notice, {QStringLiteral("Return")});
    ASSERT_TRUE(grabbit->waitForFinished(30000)) << "grabbit did not end";
    // The interval box gave no answer: nothing started, and the settings are the panel's.
    expectACleanEnd(values);
}

TEST_F(GrabbitClosingTest, TerminationSignalsStoreTheSettingsWithoutABox) {
    for (const int signal : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        const QByteArray values = "1,0,0,0,1,0,1,1";
        ASSERT_FALSE(start(values).isEmpty());
        spoilFiles();
        ::kill(static_cast<pid_t>(grabbit->processId()), signal);
        // Nobody answers anything: a box that waited would keep the program from ending.
        ASSERT_TRUE(grabbit->waitForFinished(30000)) << "grabbit did not end";
        expectACleanEnd(values);
    }
}

TEST_F(GrabbitClosingTest, ATerminationWhileTheClosingNoticeWaitsEndsCleanly) {
    const QByteArray values = "0,1,0,0,1,1,1,1";
    ASSERT_FALSE(start(values).isEmpty());
    spoilFiles();
    requestClose(mainWindow);
    ASSERT_TRUE(waitForNewWindow(kGrabbitTitle, {mainWindow})) << "no closing notice";
    ::kill(static_cast<pid_t>(grabbit->processId()), SIGTERM);
    ASSERT_TRUE(grabbit->waitForFinished(30000)) << "the notice kept grabbit from ending";
    expectACleanEnd(values);
}

TEST_F(GrabbitClosingTest, ATerminationDuringTheHelpBoxesKeepsTheStoredSettings) {
    const QByteArray values = "0,0,0,1,0,0,0,0";
    folder.write(QStringLiteral("GRABBIT.sys"), "1\r\n");
    folder.write(QStringLiteral("GRABBIT.INI"), settings(values));
    grabbit = folder.start(QStringLiteral("grabbit"), errorFile());
    ASSERT_TRUE(waitForWindow(QStringLiteral("^grabbit$"))) << "no help box came up";
    ::kill(static_cast<pid_t>(grabbit->processId()), SIGTERM);
    ASSERT_TRUE(grabbit->waitForFinished(30000)) << "grabbit did not end";
    EXPECT_EQ(grabbit->exitCode(), 0);
    EXPECT_EQ(folder.read(QStringLiteral("GRABBIT.INI")), settings(values));
    EXPECT_EQ(folder.read(QStringLiteral("GRABBIT.sys")), QByteArray("1\r\n"));
}

}  // namespace
