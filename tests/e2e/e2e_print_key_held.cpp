/*
 * Plays one scenario against the running program: a second X client takes the key, grabbit starts,
 * its notice is dismissed, and a picture put on the clipboard leads to a capture read back from
 * that clipboard. The key must be taken before grabbit starts, or there is no conflict to report.
 * The screen is painted with a pattern computed from x and y, so a captured pixel tells where it
 * came from.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <optional>

#include "capture/main_window.h"
#include "tests/e2e/support/form_pixels.h"
#include "tests/e2e/support/program_folder.h"
#include "tests/e2e/support/x_session.h"
#include "tests/e2e/support/x_test_client.h"

namespace {

using namespace e2e;

// Another program holds Print before grabbit starts: grabbit runs without it, and that program's
// clipboard picture still drives the capture.
TEST(PrintKeyHeldTest, GrabbitRunsWithoutTheKeyAndAnotherProgramsPictureStillTriggers) {
    XSession session;
    XTestClient other;
    other.paintRoot(
        [](int x, int y) { return static_cast<std::uint32_t>(x * 7 + y * 13) & 0xffffff; });
    ASSERT_TRUE(other.grabPrintKey());
    ProgramFolder folder;
    folder.write(QStringLiteral("GRABBIT.sys"), "0\r\n");
    auto grabbit = folder.start(QStringLiteral("grabbit"));
    // The start says so, once, in a box of the main window's title.
    const QString& title = kGrabbitTitle;
    const FormModel<capture::MainWindow> form;
    QStringList shown;
    ASSERT_TRUE(waitUntil([&] { return (shown = visibleWindows(title)).size() == 2; }))
        << "nothing said that the key is held";
    std::optional<QString> main;
    // Both windows have the same title, so the one as wide as the form is the main window and the
    // other is the notice.
    for (const QString& window : shown) {
        if (geometry(window).width == form.size().width())
            main = window;
    }
    ASSERT_TRUE(main) << "grabbit did not come up";
    shown.removeAll(*main);
    const QString notice = shown.front();
    pressKeys(notice, {QStringLiteral("Return")});
    ASSERT_TRUE(waitUntil([&] { return windowGone(notice); }));
    EXPECT_EQ(visibleWindows(title), QStringList{*main});
    // "Capture Predefined Screen Area".
    clickInWindow(*main, innerOrigin(*main, form.form()) + form.centre("Option6"));
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    picture.save(&buffer, "PNG");
    setClipboard(png, QStringLiteral("image/png"));
    QImage image;
    // The trigger is 8 by 8 and the capture 100 by 100, so the size tells when the capture has
    // replaced it.
    EXPECT_TRUE(waitUntil([&] {
        image = QImage::fromData(clipboard(QStringLiteral("image/png")));
        return image.size() == QSize(100, 100);
    })) << "the other program's picture started no capture";
    // The capture's corner must come from screen position (100, 75): 700 + 975 = 1675.
    EXPECT_EQ(image.pixel(0, 0) & 0xffffff,
              static_cast<std::uint32_t>(100 * 7 + 75 * 13) & 0xffffff);
    EXPECT_EQ(grabbit->state(), QProcess::Running);
    grabbit->kill();
    grabbit->waitForFinished();
}

}  // namespace
