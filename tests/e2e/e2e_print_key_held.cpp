#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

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
    const auto main = waitForWindow(QStringLiteral("^GRABBIT W95 and NT$"));
    ASSERT_TRUE(main) << "grabbit did not come up";
    // "Capture Predefined Screen Area".
    const FormModel<capture::MainWindow> form;
    clickInWindow(*main, innerOrigin(*main, form.form()) + form.centre("Option6"));
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    picture.save(&buffer, "PNG");
    setClipboard(png, QStringLiteral("image/png"));
    QImage image;
    EXPECT_TRUE(waitUntil([&] {
        image = QImage::fromData(clipboard(QStringLiteral("image/png")));
        return image.size() == QSize(100, 100);
    })) << "the other program's picture started no capture";
    EXPECT_EQ(image.pixel(0, 0) & 0xffffff,
              static_cast<std::uint32_t>(100 * 7 + 75 * 13) & 0xffffff);
    EXPECT_EQ(grabbit->state(), QProcess::Running);
    grabbit->kill();
    grabbit->waitForFinished();
}

}  // namespace
