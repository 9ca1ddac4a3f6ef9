/*
 * Clicks the viewer button in grabbit's main window and checks what follows, once with the
 * viewer's program file in place and once with it removed. SetUp() turns the help boxes off, so
 * clickViewerButton() can go straight to the main window. A viewer started this way is no child
 * process of the test, so TearDown() finds it by its window title and kills it.
 */
#include <gtest/gtest.h>

#include <signal.h>

#include <QFile>

#include "capture/main_window.h"
#include "tests/e2e/support/desktop_test.h"
#include "tests/e2e/support/form_pixels.h"
#include "tests/e2e/support/x_session.h"

namespace {

using namespace e2e;

class GrabbitStartsLumoraTest : public DesktopTest {
  protected:
    void SetUp() override {
        // No start-up help boxes.
        folder.write(QStringLiteral("GRABBIT.sys"), "0\r\n");
    }

    void TearDown() override {
        // The viewer runs on its own; end it by its window's process.
        for (const QString& window : visibleWindows(kLumoraTitle)) {
            const Output pid =
                run(QStringLiteral("xdotool"), {QStringLiteral("getwindowpid"), window});
            // toInt() gives 0 for output that is no number, and kill() with 0 would signal the
            // test's own process group.
            if (const int id = pid.out.trimmed().toInt(); id > 0)
                ::kill(id, SIGKILL);
        }
    }

    // Clicks "Lumora 4.00".
    QString clickViewerButton() {
        grabbit = folder.start(QStringLiteral("grabbit"));
        const auto main = waitForWindow(kGrabbitTitle);
        EXPECT_TRUE(main) << "grabbit did not come up";
        // The empty result tells the caller to stop, as ASSERT cannot be used in a function
        // returning a value.
        if (!main)
            return {};
        const FormModel<capture::MainWindow> form;
        // The button's centre is relative to the form, so the origin of the window's inner area is
        // added.
        clickInWindow(*main, innerOrigin(*main, form.form()) + form.centre("Command2"));
        return *main;
    }

    std::unique_ptr<QProcess> grabbit;
};

TEST_F(GrabbitStartsLumoraTest, TheViewerButtonStartsTheViewerBesideIt) {
    ASSERT_FALSE(clickViewerButton().isEmpty());
    EXPECT_TRUE(waitForWindow(kLumoraTitle)) << "the viewer did not come up";
    // The viewer is the copy in the program folder: it writes its settings there.
    EXPECT_TRUE(waitUntil([&] { return folder.exists(QStringLiteral("LUMORA.INI")); }));
    EXPECT_EQ(grabbit->state(), QProcess::Running);
}

TEST_F(GrabbitStartsLumoraTest, AMissingViewerIsReportedAndGrabbitGoesOn) {
    // Removed before grabbit starts, so the file is surely missing at the click.
    QFile::remove(folder.file(QStringLiteral("lumora")));
    const QString main = clickViewerButton();
    ASSERT_FALSE(main.isEmpty());
    const auto box = waitForNewWindow(kGrabbitTitle, {main});
    ASSERT_TRUE(box) << "no message about the missing viewer";
    pressKeys(*box, {QStringLiteral("Return")});
    EXPECT_TRUE(waitUntil([&] { return windowGone(*box); }));
    EXPECT_EQ(grabbit->state(), QProcess::Running);
    EXPECT_TRUE(visibleWindows(kLumoraTitle).isEmpty());
}

}  // namespace
