// The command line asks the running grabbit to act: `grabbit --print` and `--alt-print` capture as
// the keys do, and a second grabbit raises the first.
#include <gtest/gtest.h>

#include <QImage>

#include "tests/e2e/support/desktop_test.h"
#include "tests/e2e/support/screen_patterns.h"
#include "tests/e2e/support/x_session.h"
#include "tests/e2e/support/x_test_client.h"

namespace {

using namespace e2e;

// What one run to its end leaves behind. The -1 stands for a run that did not finish in time; the
// tests compare with 0, 1 or 2, so a hang fails them too.
struct Finished {
    int exitCode = -1;
    QByteArray errors;
};

class GrabbitCommandLineTest : public PatternedDesktopTest {
  protected:
    // Takes back the active window set for --alt-print, also when an assertion ended the test
    // early.
    void TearDown() override { client->setActiveWindow(0); }

    // Runs grabbit with the arguments to its end; with no display named when `displayless`.
    Finished runGrabbit(const QStringList& arguments, bool displayless = false) const {
        const QString errorFile = folder.file(QStringLiteral("errors.txt"));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Both variables have to go: with either one left, Qt could still find a display, and the
        // run would not prove that the option works without one.
        if (displayless) {
            environment.remove(QStringLiteral("DISPLAY"));
            environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        }
        auto process = startProgram(folder.file(QStringLiteral("grabbit")), folder.path(),
                                    folder.runtime(), environment, errorFile, arguments);
        // A run that does not end within 20 seconds gives the default result, exit code -1 and no
        // error text. The error file is read only after the end, when the text in it is complete.
        if (!process->waitForFinished(20000))
            return {};
        return {process->exitCode(), folder.read(QStringLiteral("errors.txt"))};
    }

    // The settings must lie in the folder before the program starts. The process is kept in the
    // member, so it outlives this call and the tests can ask at their end whether it still runs.
    QString start() {
        folder.writeGrabbitSettings();
        grabbit = folder.start(QStringLiteral("grabbit"));
        return waitForGrabbitWindow();
    }

    // xdotool prints the window's number in decimal with a line end; trimmed, it compares directly
    // with the number start() returned.
    static QString focusedWindow() {
        return QString::fromLatin1(
            run(QStringLiteral("xdotool"), {QStringLiteral("getwindowfocus")}).out.trimmed());
    }

    std::unique_ptr<QProcess> grabbit;
};

// Nothing is started first, so there is no grabbit to take the request.
TEST_F(GrabbitCommandLineTest, WithNoGrabbitRunningTheRequestsSaySoAndFail) {
    for (const QString& option : {QStringLiteral("--print"), QStringLiteral("--alt-print")}) {
        const Finished finished = runGrabbit({option}, true);
        EXPECT_EQ(finished.exitCode, 1) << option.toStdString();
        EXPECT_TRUE(finished.errors.contains("no grabbit is running")) << finished.errors.data();
    }
    // A missing settings file shows that the failed request did not turn into an ordinary start,
    // which would have written one.
    EXPECT_FALSE(folder.exists(QStringLiteral("GRABBIT.INI")));
}

TEST_F(GrabbitCommandLineTest, HelpVersionAndUnknownOptionsNeedNoDisplay) {
    const Finished help = runGrabbit({QStringLiteral("--help")}, true);
    EXPECT_EQ(help.exitCode, 0);
    const Finished unknown = runGrabbit({QStringLiteral("--capture-everything")}, true);
    // Code 2 keeps a wrong option apart from the 1 that a request without a running grabbit gives.
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_TRUE(unknown.errors.contains("Unknown option 'capture-everything'"))
        << unknown.errors.data();
    EXPECT_FALSE(folder.exists(QStringLiteral("GRABBIT.INI")));
}

TEST_F(GrabbitCommandLineTest, PrintAndAltPrintCaptureAsTheKeysDo) {
    const QString main = start();
    ASSERT_FALSE(main.isEmpty());
    // The command line itself needs no display: a key binding of any session may run it.
    const Finished print = runGrabbit({QStringLiteral("--print")}, true);
    EXPECT_EQ(print.exitCode, 0) << print.errors.data();
    QImage screen;
    // The command may end before the picture is written. Loading fails as long as there is no
    // readable file, so it is simply tried again.
    ASSERT_TRUE(waitUntil([&] { return screen.load(folder.file(QStringLiteral("screen1.BMP"))); }))
        << "--print saved nothing";
    ASSERT_EQ(screen.size(), QSize(client->screenWidth(), client->screenHeight()));
    // Away from grabbit's window it is the known picture.
    EXPECT_EQ(firstDifference(screen.copy(0, 0, 300, 300), rootPattern), std::nullopt);

    // The size differs from the screen's on purpose: a picture of 210 x 150 can only be the
    // window, not the whole screen taken again.
    const unsigned long window = client->showWindow(40, 600, 210, 150, windowPattern);
    client->setActiveWindow(window);
    const Finished altPrint = runGrabbit({QStringLiteral("--alt-print")});
    EXPECT_EQ(altPrint.exitCode, 0) << altPrint.errors.data();
    QImage active;
    // Number 2, because the running grabbit takes both pictures and counts on from screen1.BMP.
    ASSERT_TRUE(waitUntil([&] { return active.load(folder.file(QStringLiteral("screen2.BMP"))); }))
        << "--alt-print saved nothing";
    ASSERT_EQ(active.size(), QSize(210, 150));
    EXPECT_EQ(firstDifference(active, windowPattern), std::nullopt);
    EXPECT_EQ(grabbit->state(), QProcess::Running);
}

TEST_F(GrabbitCommandLineTest, ASecondGrabbitSaysSoAndRaisesTheFirst) {
    const QString main = start();
    ASSERT_FALSE(main.isEmpty());
    const QByteArray settings = folder.read(QStringLiteral("GRABBIT.INI"));
    // The keyboard elsewhere, and under a window manager the window in the task bar.
    client->watchKeys(client->showWindow(700, 100, 200, 200, windowPattern));
    // The focus must have left the first window before the second start, or the check for its
    // return would pass without anything having raised it.
    ASSERT_TRUE(waitUntil([&] { return focusedWindow() != main; }));
    if (!qEnvironmentVariableIsEmpty("GRABBIT_E2E_WM")) {
        run(QStringLiteral("xdotool"), {QStringLiteral("windowminimize"), main});
        // Waited for until it is out of sight, so that finding it visible later proves it was
        // brought back.
        ASSERT_TRUE(waitUntil([&] { return visibleWindows(kGrabbitTitle).isEmpty(); }));
    }
    const Finished second = runGrabbit({});
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_TRUE(second.errors.contains("runs already")) << second.errors.data();
    // Comparing with a list of exactly one window also shows that the second grabbit opened no
    // main window of its own.
    EXPECT_TRUE(waitUntil([&] { return visibleWindows(kGrabbitTitle) == QStringList{main}; }));
    EXPECT_TRUE(waitUntil([&] { return focusedWindow() == main; }))
        << "the first grabbit did not get the keyboard";
    EXPECT_EQ(grabbit->state(), QProcess::Running);
    EXPECT_EQ(folder.read(QStringLiteral("GRABBIT.INI")), settings);
}

}  // namespace
