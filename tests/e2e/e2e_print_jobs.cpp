// Each print job carries the name of what it prints, as the print system lists it: grabbit's
// capture after its file, lumora's browser after its folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>

#include "tests/e2e/support/desktop_test.h"
#include "tests/e2e/support/print_queue.h"
#include "tests/e2e/support/x_session.h"

namespace {

using namespace e2e;

// The queue belongs to one test, so the titles read from it can only come from the program that
// test started. Members are destroyed in reverse order, so the process ends before the queue it
// prints to.
class PrintJobsTest : public DesktopTest {
  protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running, so a machine without a usable
        // print system reports a skip, not a failure.
        if (!queue.unavailable().isEmpty())
            GTEST_SKIP() << "no print system of the test's own: "
                         << queue.unavailable().toStdString();
    }

    std::unique_ptr<QProcess> start(const QString& program) const {
        return startProgram(folder.file(program), folder.path(), folder.runtime(),
                            queue.environment(QProcessEnvironment::systemEnvironment()));
    }

    PrintQueue queue;
    std::unique_ptr<QProcess> program;
};

TEST_F(PrintJobsTest, ACapturePrintedIsNamedAfterTheFileItWasSavedIn) {
    // "Both Print + Save".
    folder.writeGrabbitSettings("0,0,1,0,1,1,1,1");
    // Started only once the settings are written, so that they are there from launch.
    program = start(QStringLiteral("grabbit"));
    ASSERT_FALSE(waitForGrabbitWindow().isEmpty());
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    setClipboardImage(picture);
    EXPECT_TRUE(waitUntil([&] { return !queue.jobTitles().isEmpty(); })) << "nothing was printed";
    // The whole list is compared, so a second job fails the test as well as a wrong name.
    EXPECT_EQ(queue.jobTitles(), QStringList{QStringLiteral("grabbit - screen1.BMP")});
    EXPECT_TRUE(folder.exists(QStringLiteral("screen1.BMP")));
}

TEST_F(PrintJobsTest, TheBrowserPrintedIsNamedAfterItsFolder) {
    program = start(QStringLiteral("lumora"));
    const auto browser = waitForWindow(kLumoraTitle);
    ASSERT_TRUE(browser);
    ASSERT_TRUE(waitUntil([&] { return folder.exists(QStringLiteral("LUMORA.INI")); }));
    pressKeys(*browser, {QStringLiteral("alt+p")});
    EXPECT_TRUE(waitUntil([&] { return !queue.jobTitles().isEmpty(); })) << "nothing was printed";
    // The folder's name is not fixed, so the expected title is built from its last path component.
    EXPECT_EQ(queue.jobTitles(),
              QStringList{QStringLiteral("lumora - ") + QDir(folder.path()).dirName()});
}

}  // namespace
