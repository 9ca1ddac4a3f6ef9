// The real grabbit with other programs on the clipboard that misbehave or outlive it: an owner
// that never answers, or answers only the question what it holds, must neither stop its window
// nor its later captures; a clipboard manager keeps grabbit's picture pasteable after grabbit
// has ended.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <memory>

#include "capture/main_window.h"
#include "tests/e2e/support/desktop_test.h"
#include "tests/e2e/support/form_pixels.h"
#include "tests/e2e/support/x_session.h"
#include "tests/e2e/support/x_test_client.h"

namespace {

using namespace e2e;

std::uint32_t rootPattern(int x, int y) {
    return static_cast<std::uint32_t>((x * 5 & 0xff) << 16 | (y * 3 & 0xff) << 8 |
                                      ((x ^ y) & 0xff));
}

// The test's own clipboard program in one of its modes; it runs until the test ends.
std::unique_ptr<QProcess> startOwner(const QString& mode) {
    auto owner = std::make_unique<QProcess>();
    owner->start(QStringLiteral(TEST_SELECTION_OWNER), {mode});
    const bool ready = owner->waitForReadyRead(20000) && owner->readLine().trimmed() == "ready";
    EXPECT_TRUE(ready) << "the " << mode.toStdString() << " owner did not take its selection";
    return owner;
}

class ClipboardOwnersTest : public DesktopTest {
  protected:
    ~ClipboardOwnersTest() override {
        for (QProcess* program : {grabbit.get(), owner.get()}) {
            if (program) {
                program->kill();
                program->waitForFinished();
            }
        }
    }

    void start() {
        folder.write(QStringLiteral("GRABBIT.sys"), "0\r\n");
        grabbit = folder.start(QStringLiteral("grabbit"));
        mainWindow = waitForGrabbitWindow();
        ASSERT_FALSE(mainWindow.isEmpty());
    }

    bool textCaptured(const QByteArray& text) const {
        return waitUntil(
            [&] { return folder.read(QStringLiteral("screen.TXT")).contains(text + "\r\n"); });
    }

    std::unique_ptr<QProcess> owner;
    std::unique_ptr<QProcess> grabbit;
    QString mainWindow;
};

class SilentOwnerTest : public ClipboardOwnersTest,
                        public ::testing::WithParamInterface<const char*> {};

TEST_P(SilentOwnerTest, TheNextCopyIsCapturedAndTheWindowAnswersMeanwhile) {
    start();
    ASSERT_FALSE(mainWindow.isEmpty());
    const QString mode = QString::fromLatin1(GetParam());
    owner = startOwner(mode);
    // Copied while grabbit still waits for the silent owner: captured once it gives up.
    setClipboardText("copied after the silent owner");
    EXPECT_TRUE(textCaptured("copied after the silent owner"));

    // Another silent change, and the user closes the window while grabbit reads it: the notice
    // comes sooner than grabbit would give up on the owner, so the window was answering.
    owner = startOwner(mode);
    QElapsedTimer clock;
    clock.start();
    requestClose(mainWindow);
    const auto notice = waitForNewWindow(kGrabbitTitle, {mainWindow});
    ASSERT_TRUE(notice) << "no closing notice";
    EXPECT_LT(clock.elapsed(), 1500) << "the window did not answer while the clipboard was read";
    pressKeys(*notice, {QStringLiteral("Return")});
    EXPECT_TRUE(grabbit->waitForFinished(30000)) << "grabbit did not end";
}

INSTANTIATE_TEST_SUITE_P(Owners, SilentOwnerTest, ::testing::Values("mute", "targets-only"),
                         [](const auto& info) {
                             return std::string(info.param) == "mute" ? "Mute" : "TargetsOnly";
                         });

TEST_F(ClipboardOwnersTest, ACopyInGrabbitsOwnTextViewerIsCaptured) {
    start();
    ASSERT_FALSE(mainWindow.isEmpty());
    setClipboardText("first copy");
    ASSERT_TRUE(textCaptured("first copy"));
    setClipboardText("second copy");
    ASSERT_TRUE(textCaptured("second copy"));
    const FormModel<capture::MainWindow> mainForm;
    ASSERT_TRUE(chooseFromFirstMenu(mainWindow, mainForm.form(), "ViewLCT"));
    const auto viewer = waitForNewWindow(kGrabbitTitle, {mainWindow});
    ASSERT_TRUE(viewer) << "the text viewer did not open";
    // Both records, copied in the viewer, differ from the last text: one more record.
    pressKeys(*viewer, {QStringLiteral("ctrl+a"), QStringLiteral("ctrl+c")});
    EXPECT_TRUE(waitUntil(
        [&] { return folder.read(QStringLiteral("screen.TXT")).count("first copy") == 2; }));
}

TEST_F(ClipboardOwnersTest, APrintCaptureStaysPasteableAfterTheEndWithAClipboardManager) {
    XTestClient client;
    client.paintRoot(rootPattern);
    owner = startOwner(QStringLiteral("manager"));
    start();
    ASSERT_FALSE(mainWindow.isEmpty());
    const QSize screen(client.screenWidth(), client.screenHeight());
    run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Print")});
    QImage pasted;
    ASSERT_TRUE(waitUntil([&] {
        pasted = QImage::fromData(clipboard(QStringLiteral("image/png")));
        return pasted.size() == screen;
    })) << "Print put no screen on the clipboard";
    // The bottom-right corner lies beside grabbit's window: the screen's own pattern.
    for (int y = screen.height() - 32; y < screen.height(); ++y) {
        for (int x = screen.width() - 32; x < screen.width(); ++x)
            ASSERT_EQ(pasted.pixel(x, y) & 0xffffff, rootPattern(x, y)) << x << "," << y;
    }

    requestClose(mainWindow);
    const auto notice = waitForNewWindow(kGrabbitTitle, {mainWindow});
    ASSERT_TRUE(notice) << "no closing notice";
    pressKeys(*notice, {QStringLiteral("Return")});
    ASSERT_TRUE(grabbit->waitForFinished(30000)) << "grabbit did not end";

    QImage kept;
    EXPECT_TRUE(waitUntil([&] {
        kept = QImage::fromData(clipboard(QStringLiteral("image/png")));
        return !kept.isNull();
    })) << "the picture went with grabbit";
    EXPECT_EQ(kept.convertToFormat(QImage::Format_RGB32),
              pasted.convertToFormat(QImage::Format_RGB32));
}

}  // namespace
