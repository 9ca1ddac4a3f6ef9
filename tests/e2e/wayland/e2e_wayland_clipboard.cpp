// The real grabbit in a Wayland session (sway with XWayland): copies made by Wayland programs
// reach it through data control whichever window has the focus, once each, and a Wayland owner
// that never answers stops neither its window nor the next capture.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <memory>

#include "tests/e2e/support/program_folder.h"
#include "tests/e2e/support/x_session.h"
#include "tests/e2e/wayland/wayland_session.h"

namespace {

using namespace e2e;

// A picture whose every pixel differs from its neighbours, of an odd width.
QImage pattern(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 7 & 0xff, y * 11 & 0xff, (x ^ y) & 0xff));
    }
    return image;
}

QByteArray png(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

class WaylandClipboardTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { session_ = std::make_unique<WaylandSession>(); }
    static void TearDownTestSuite() { session_.reset(); }

    ~WaylandClipboardTest() override {
        for (QProcess* program : {grabbit.get(), owner.get()}) {
            if (program) {
                program->kill();
                program->waitForFinished();
            }
        }
    }

    WaylandSession& session() { return *session_; }

    // grabbit saving pictures and appending text without a date.
    void start() {
        ASSERT_TRUE(session().ok()) << "sway did not start";
        folder.writeGrabbitSettings("0,1,0,0,1,1,1,0");
        grabbit = session().start(folder.file(QStringLiteral("grabbit")), folder.path());
        mainWindow = waitForGrabbitWindow();
        ASSERT_FALSE(mainWindow.isEmpty());
    }

    void copy(const QByteArray& data, const QString& type = {}) {
        const QStringList arguments =
            type.isEmpty() ? QStringList{} : QStringList{QStringLiteral("--type"), type};
        ASSERT_EQ(session().run(QStringLiteral("wl-copy"), arguments, data).exitCode, 0);
    }

    bool textCaptured(const QByteArray& text) const {
        return waitUntil(
            [&] { return folder.read(QStringLiteral("screen.TXT")).contains(text + "\r\n"); });
    }

    QImage waitForBitmap(const QString& name) const {
        QImage image;
        waitUntil([&] { return image.load(folder.file(name)); });
        return image.convertToFormat(QImage::Format_RGB32);
    }

    // The test's own silent clipboard program; it runs until the test ends.
    void startMuteOwner() {
        if (owner) {
            owner->kill();
            owner->waitForFinished();
        }
        QFile::copy(QStringLiteral(MUTE_CLIPBOARD_OWNER), folder.file(QStringLiteral("mute")));
        owner = session().start(folder.file(QStringLiteral("mute")), folder.path(), {},
                                QProcess::SeparateChannels);
        ASSERT_TRUE(said("ready")) << "the mute owner did not take the clipboard";
    }

    // Waits for the mute owner's next word.
    bool said(const QByteArray& word) {
        return waitUntil([&] {
            owner->waitForReadyRead(50);
            while (owner->canReadLine()) {
                if (owner->readLine().trimmed() == word)
                    return true;
            }
            return false;
        });
    }

    ProgramFolder folder;
    std::unique_ptr<QProcess> owner;
    std::unique_ptr<QProcess> grabbit;
    QString mainWindow;

  private:
    static inline std::unique_ptr<WaylandSession> session_;
};

TEST_F(WaylandClipboardTest, ACopiedTextIsOneRecord) {
    start();
    copy("copied on wayland\nsecond line");
    ASSERT_TRUE(textCaptured("copied on wayland\r\nsecond line"));
    EXPECT_EQ(folder.read(QStringLiteral("screen.TXT")), "copied on wayland\r\nsecond line\r\n");
}

TEST_F(WaylandClipboardTest, ACopiedPngIsSavedAsTheSameBitmapOnceWhereverTheFocusGoes) {
    // What the clipboard held before grabbit started is no copy it saw.
    copy("copied before grabbit");
    start();
    const QImage picture = pattern(97, 61);
    copy(png(picture), QStringLiteral("image/png"));
    const QImage saved = waitForBitmap(QStringLiteral("screen1.BMP"));
    ASSERT_EQ(saved.size(), picture.size());
    EXPECT_EQ(saved, picture);

    // The focus goes to another workspace and back to grabbit's window, twice: XWayland hands
    // the same selection to the X11 windows again each time, which is no copy.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(session().sway(QStringLiteral("workspace 2")));
        ASSERT_TRUE(session().sway(QStringLiteral("[title=\"GRABBIT W95 and NT\"] focus")));
    }
    // A later copy is captured, and none came between.
    copy("after the focus changes");
    ASSERT_TRUE(textCaptured("after the focus changes"));
    EXPECT_FALSE(folder.exists(QStringLiteral("screen2.BMP")));
    EXPECT_EQ(folder.read(QStringLiteral("screen.TXT")), "after the focus changes\r\n");
}

TEST_F(WaylandClipboardTest, AMuteOwnerStopsNeitherTheWindowNorTheNextCopy) {
    start();
    startMuteOwner();
    ASSERT_TRUE(said("asked"));
    // Copied while grabbit still waits for the mute owner: captured once it gives up.
    copy("copied after the mute owner");
    EXPECT_TRUE(textCaptured("copied after the mute owner"));

    // Another silent change, and the user closes the window while grabbit reads it: the notice
    // comes while grabbit still holds the pipe, so the window was answering.
    startMuteOwner();
    ASSERT_TRUE(said("asked"));
    requestClose(mainWindow);
    const auto notice = waitForNewWindow(kGrabbitTitle, {mainWindow});
    ASSERT_TRUE(notice) << "no closing notice";
    owner->waitForReadyRead(0);
    EXPECT_FALSE(owner->readAll().contains("released"))
        << "the notice came only after grabbit gave up the read";
    pressKeys(*notice, {QStringLiteral("Return")});
    EXPECT_TRUE(grabbit->waitForFinished(30000)) << "grabbit did not end";
}

}  // namespace
