// The graphic-program hand-off on a real X server: a program started without a shell shows its
// window, is activated, takes Ctrl+V through XTest and pastes the clipboard's picture.
#include <gtest/gtest.h>
#include <signal.h>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include "platform/qt/process_control.h"
#include "platform/x11/key_sender.h"
#include "tests/e2e/support/x_session.h"

namespace {

QImage pattern() {
    QImage image(64, 48, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 4, y * 5, 200 - x));
    }
    return image;
}

class GraphicHandOffTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        xvfb_ = new e2e::XSession;
        qputenv("QT_QPA_PLATFORM", "xcb");
        static int argc = 1;
        static char name[] = "e2e_graphic_handoff";
        static char* argv[] = {name, nullptr};
        app_ = new QApplication(argc, argv);
    }
    static void TearDownTestSuite() {
        delete app_;
        delete xvfb_;
    }
    void TearDown() override {
        for (qint64 pid : started_)
            ::kill(static_cast<pid_t>(pid), SIGTERM);
    }
    // A shell script of the test's own that runs `body`, then ends.
    QString launcher(const QByteArray& body) {
        const QString script = scripts_.filePath(QStringLiteral("launch"));
        QFile file(script);
        if (!file.open(QIODevice::WriteOnly))
            return {};
        file.write("#!/bin/sh\n" + body + "\nexit 0\n");
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return script;
    }
    std::optional<qint64> start(const QString& commandLine) {
        before_ = qtdesk::topLevelWindows();
        auto pid = qtdesk::startCommandLine(commandLine);
        if (pid)
            started_.push_back(*pid);
        return pid;
    }

    static e2e::XSession* xvfb_;
    static QApplication* app_;
    QTemporaryDir scripts_;
    std::optional<platform::ProgramWindow> activate(qint64 pid, int timeoutMs,
                                                    int afterExitMs = 10000) const {
        return qtdesk::activateProcessWindow(pid, before_, {timeoutMs, afterExitMs});
    }

    std::vector<qint64> started_;
    std::vector<qtdesk::X11Session::TopLevel> before_;
    qtdesk::KeySender keys_;
};

e2e::XSession* GraphicHandOffTest::xvfb_ = nullptr;
QApplication* GraphicHandOffTest::app_ = nullptr;

TEST_F(GraphicHandOffTest, StartActivateKeystrokeAndPasteReachThePaintProgram) {
    const QImage source = pattern();
    QApplication::clipboard()->setImage(source);
    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("pasted file.png"));
    // The quoted argument with a blank proves the command line is split, not run by a shell.
    const auto pid =
        start(QStringLiteral("\"%1\" \"%2\"").arg(QStringLiteral(TEST_PAINT_PROGRAM), target));
    ASSERT_TRUE(pid.has_value());
    ASSERT_TRUE(activate(*pid, 15000));
    ASSERT_TRUE(qtdesk::typeKeyNotation(keys_, "^v"));
    // The paint program reads the clipboard from us, so keep serving it until the whole picture
    // is in its file.
    QImage pasted;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return pasted.load(target) && pasted.size() == source.size(); }, 20000))
        << "the paint program saved nothing";
    EXPECT_EQ(pasted.convertToFormat(QImage::Format_RGB32), source);
}

TEST_F(GraphicHandOffTest, AWindowOfALaunchersChildIsTheProgramsWindow) {
    // A launch script that starts the paint program as its child and waits for it.
    const QString script = launcher("\"" TEST_PAINT_PROGRAM "\" /dev/null");
    ASSERT_FALSE(script.isEmpty());
    const auto pid = start(script);
    ASSERT_TRUE(pid.has_value());
    EXPECT_TRUE(activate(*pid, 15000));
    // Ctrl+V makes the paint program quit, so it does not outlive the test.
    ASSERT_TRUE(qtdesk::typeKeyNotation(keys_, "^v"));
}

TEST_F(GraphicHandOffTest, ALauncherThatEndsAtOnceLeavesTheWindowToTheProgramItHandedOffTo) {
    // The launcher hands the start on and ends before any window shows, as an office suite's
    // launcher does when an instance already runs: the window that comes is the program's.
    // The paint program is started twice removed, so it is no child of the launcher's, which
    // ends at once.
    const QString script = launcher("(\"" TEST_PAINT_PROGRAM "\" /dev/null &)");
    ASSERT_FALSE(script.isEmpty());
    const auto pid = start(script);
    ASSERT_TRUE(pid.has_value());
    const auto window = activate(*pid, 15000);
    ASSERT_TRUE(window);
    EXPECT_FALSE(window->dialog);
    ASSERT_TRUE(qtdesk::typeKeyNotation(keys_, "^v"));
}

TEST_F(GraphicHandOffTest, ProgramsThatCannotBeActivatedFail) {
    EXPECT_FALSE(start(QStringLiteral("/no/such/paint --new")).has_value());
    EXPECT_FALSE(start(QString()).has_value());

    // Ends, and no window comes after: given up the short while after the end, not after the
    // whole wait.
    const auto quitter = start(QStringLiteral("/bin/true"));
    ASSERT_TRUE(quitter.has_value());
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(activate(*quitter, 120000, 500));
    EXPECT_LT(clock.elapsed(), 60000);

    // Runs without ever showing a window: the wait is bounded.
    const auto sleeper = start(QStringLiteral("/bin/sleep 30"));
    ASSERT_TRUE(sleeper.has_value());
    EXPECT_FALSE(activate(*sleeper, 500));
}

TEST_F(GraphicHandOffTest, MalformedKeyNotationTypesNothing) {
    EXPECT_FALSE(qtdesk::typeKeyNotation(keys_, "{NOSUCHKEY}"));
}

}  // namespace
