// Close requests at random moments while a capture runs inside the real grabbit: each must bring
// the closing notice, and from then on nothing more is saved.
#include <gtest/gtest.h>

#include <QDir>
#include <random>

#include "capture/main_window.h"
#include "tests/e2e/support/desktop_test.h"
#include "tests/e2e/support/form_pixels.h"
#include "tests/e2e/support/x_session.h"

namespace {

using namespace e2e;

constexpr int kTrials = 50;
// The close request goes once this many pictures of the trial are saved, at most: at 0 it meets
// the capture step the copy or the series' first tick starts.
constexpr int kLatestCloseAfterPictures = 3;

class GrabbitCloseRaceTest : public DesktopTest {
  protected:
    void start() {
        for (const QString& picture : pictures())
            QFile::remove(folder.file(picture));
        folder.write(QStringLiteral("GRABBIT.sys"), "0\r\n");
        folder.writeGrabbitSettings();
        grabbit = folder.start(QStringLiteral("grabbit"));
        mainWindow = waitForGrabbitWindow();
    }

    void click(const std::string& control) {
        clickInWindow(mainWindow,
                      innerOrigin(mainWindow, mainForm.form()) + mainForm.centre(control));
    }

    QStringList pictures() const {
        return QDir(folder.path()).entryList({QStringLiteral("screen*.BMP")}, QDir::Files);
    }

    // Predefined-area capture from a copy, or continuous capture of the area every 0.1 s.
    void beginCapture(bool continuous) {
        click("Option6");  // "Capture Predefined Screen Area"
        if (!continuous) {
            setClipboardText("a copy to capture");
            return;
        }
        click("Command7");
        const auto input = waitForNewWindow(kGrabbitTitle, {mainWindow});
        ASSERT_TRUE(input) << "no interval box";
        pressKeys(*input, {QStringLiteral("ctrl+a"), QStringLiteral("0"), QStringLiteral("period"),
                           QStringLiteral("1"), QStringLiteral("Return")});
    }

    const FormModel<capture::MainWindow> mainForm;
    std::unique_ptr<QProcess> grabbit;
    QString mainWindow;
};

TEST_F(GrabbitCloseRaceTest, EveryCloseRequestBringsTheNoticeAndStopsTheCaptures) {
    std::mt19937 random(20270104);
    for (int trial = 0; trial < kTrials; ++trial) {
        const bool continuous = trial % 2 == 1;
        // A copy makes one picture; the series makes one every tick.
        std::uniform_int_distribution<int> moment(0, continuous ? kLatestCloseAfterPictures : 1);
        const int closeAfterPictures = moment(random);
        SCOPED_TRACE(testing::Message() << "trial " << trial << (continuous ? ", continuous" : "")
                                        << ", close after " << closeAfterPictures << " pictures");
        start();
        ASSERT_FALSE(mainWindow.isEmpty());
        beginCapture(continuous);
        // The moment comes from the capture's own progress, so the request meets the step
        // running, between steps, or after the last, whatever the machine's speed.
        ASSERT_TRUE(waitUntil([&] { return pictures().size() >= closeAfterPictures; }))
            << "the capture saved too little";
        requestClose(mainWindow);
        const auto notice = waitForNewWindow(kGrabbitTitle, {mainWindow}, 10s);
        ASSERT_TRUE(notice) << "no closing notice";
        if (continuous) {
            // Five ticks would fall meanwhile: none of them saves.
            const qsizetype saved = pictures().size();
            EXPECT_FALSE(waitUntil([&] { return pictures().size() > saved; }, 500ms))
                << "captures went on behind the notice";
        }
        pressKeys(*notice, {QStringLiteral("Return")});
        ASSERT_TRUE(grabbit->waitForFinished(20000)) << "grabbit did not end";
    }
}

}  // namespace
