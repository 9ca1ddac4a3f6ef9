// The real grabbit under weston, a compositor that offers neither data control nor screen copy,
// and no desktop portal: a Print that cannot read the screen says so once and saves nothing,
// never a black picture. (Headless weston has no seat, and its XWayland ends at the first X11
// selection, so copies are not tried here.)
#include <gtest/gtest.h>

#include <QProcess>
#include <memory>

#include "tests/e2e/support/program_folder.h"
#include "tests/e2e/support/x_session.h"
#include "tests/e2e/wayland/wayland_session.h"

namespace {

using namespace e2e;

class WestonTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        session_ = std::make_unique<WaylandSession>(WaylandSession::Compositor::Weston);
    }
    static void TearDownTestSuite() { session_.reset(); }

    ~WestonTest() override {
        if (grabbit) {
            grabbit->kill();
            grabbit->waitForFinished();
        }
    }

    WaylandSession& session() { return *session_; }

    bool print() {
        return session()
                   .run(folder.file(QStringLiteral("grabbit")), {QStringLiteral("--print")}, {},
                        20s, folder.path())
                   .exitCode == 0;
    }

    ProgramFolder folder;
    std::unique_ptr<QProcess> grabbit;

  private:
    static inline std::unique_ptr<WaylandSession> session_;
};

TEST_F(WestonTest, APrintThatCannotReadTheScreenIsReportedOnceAndSavesNothing) {
    ASSERT_TRUE(session().ok()) << "weston did not start";
    folder.writeGrabbitSettings("0,1,0,0,1,1,1,0");
    grabbit = session().start(folder.file(QStringLiteral("grabbit")), folder.path());
    const QString mainWindow = waitForGrabbitWindow();
    ASSERT_FALSE(mainWindow.isEmpty());

    ASSERT_TRUE(print());
    const auto report = waitForNewWindow(QStringLiteral("^grabbit$"), {mainWindow});
    ASSERT_TRUE(report) << "the failed grab was not reported";
    requestClose(*report);
    ASSERT_TRUE(waitUntil([&] { return windowGone(*report); }));

    // Once said is enough: the next Print passes without a word. grabbit takes the request
    // before the user's close that follows, so its closing notice comes after it.
    ASSERT_TRUE(print());
    requestClose(mainWindow);
    ASSERT_TRUE(waitForNewWindow(kGrabbitTitle, {mainWindow})) << "no closing notice";
    EXPECT_TRUE(visibleWindows(QStringLiteral("^grabbit$")).isEmpty())
        << "the same failure was reported twice";
    EXPECT_FALSE(folder.exists(QStringLiteral("screen1.BMP")));
    EXPECT_EQ(grabbit->state(), QProcess::Running);
}

}  // namespace
