// The hand-off into LibreOffice Writer itself, where it is installed: the real grabbit pastes
// the series into a new document, which the test saves through Writer's own Save As dialog and
// then looks into. Skipped, with the reason, where Writer is missing.
#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "tests/e2e/output/word_processor_test.h"

namespace {

using namespace e2e;

const QString kWriter = QStringLiteral("/usr/bin/libreoffice");

// A profile of its own that shows no first-start dialog, which would take the pastes.
const QByteArray kQuietProfile = R"(<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Office.Common/Misc"><prop oor:name="ShowTipOfTheDay" oor:op="fuse"><value>false</value></prop></item>
<item oor:path="/org.openoffice.Office.Common/Misc"><prop oor:name="FirstRun" oor:op="fuse"><value>false</value></prop></item>
<item oor:path="/org.openoffice.Setup/Office"><prop oor:name="ooSetupInstCompleted" oor:op="fuse"><value>true</value></prop></item>
</oor:items>
)";

class WriterTest : public WordProcessorTest {
  protected:
    void SetUp() override {
        if (!QFileInfo(kWriter).isExecutable())
            GTEST_SKIP() << "LibreOffice Writer is not installed (" << kWriter.toStdString()
                         << "); install libreoffice-writer to run this check";
        const QString profile = folder.file(QStringLiteral("writer-profile"));
        QDir().mkpath(profile + QStringLiteral("/user"));
        folder.write(QStringLiteral("writer-profile/user/registrymodifications.xcu"),
                     kQuietProfile);
        profileOption = QStringLiteral("-env:UserInstallation=file://") + profile;
        // The first start of a profile takes long; done here, the hand-off's start is a
        // normal one.
        run(kWriter,
            {QStringLiteral("--headless"), QStringLiteral("--terminate_after_init"), profileOption},
            {}, 180s);
    }
    // A picture or a text of the hand-off is on the clipboard, which is more than the targets
    // every owner answers.
    static bool clipboardHoldsData() {
        const Output targets =
            run(QStringLiteral("xclip"),
                {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-o"),
                 QStringLiteral("-t"), QStringLiteral("TARGETS")});
        if (targets.exitCode != 0)
            return false;
        const QList<QByteArray> names = targets.out.split('\n');
        return std::any_of(names.begin(), names.end(), [](const QByteArray& name) {
            return !name.isEmpty() && name != "TARGETS" && name != "TIMESTAMP" &&
                   name != "MULTIPLE";
        });
    }
    // The number of pictures a saved document holds.
    static int picturesIn(const QString& document) {
        const Output listing = run(QStringLiteral("unzip"), {QStringLiteral("-l"), document});
        return static_cast<int>(listing.out.count("Pictures/"));
    }

    QString profileOption;
};

TEST_F(WriterTest, TheSeriesIsPastedIntoARealDocument) {
    writeSeries({1, 2, 3});
    const QString main =
        start(folder.file(QStringLiteral("screen.TXT")),
              kWriter + QStringLiteral(" --writer --norestore --nologo ") + profileOption);
    ASSERT_FALSE(main.isEmpty());
    chooseUtilitiesItem(main, "InsertDoc");
    const auto writer = waitForWindow(QStringLiteral("LibreOffice Writer"), 120s);
    ASSERT_TRUE(writer) << "Writer did not come up";
    ASSERT_TRUE(waitUntil(clipboardHoldsData, 60s)) << "nothing was put on the clipboard";
    // The hand-off leaves the clipboard empty; between its steps it is empty for a moment only.
    ASSERT_TRUE(waitUntil(
        [] {
            return !clipboardHoldsData() &&
                   !waitUntil(clipboardHoldsData, std::chrono::milliseconds(1500));
        },
        120s))
        << "the hand-off did not end";

    const QString document = folder.file(QStringLiteral("pasted.odt"));
    pressKeys(*writer, {QStringLiteral("ctrl+shift+s")});
    const auto saveAs = waitForNewWindow(QStringLiteral("Save"), {*writer}, 60s);
    ASSERT_TRUE(saveAs) << "no Save As dialog";
    // The file name field has the focus; its proposal is replaced by the typed name.
    pressKeys(*saveAs, {QStringLiteral("ctrl+a")});
    run(QStringLiteral("xdotool"),
        {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), document});
    pressKeys(*saveAs, {QStringLiteral("Return")});
    EXPECT_TRUE(waitUntil([&] { return picturesIn(document) == 3; }, 60s))
        << "the saved document holds " << picturesIn(document) << " pictures";
    const Output content = run(QStringLiteral("unzip"),
                               {QStringLiteral("-p"), document, QStringLiteral("content.xml")});
    for (int number = 1; number <= 3; ++number) {
        EXPECT_TRUE(
            content.out.contains(folder.file(QStringLiteral("screen%1.BMP").arg(number)).toUtf8()))
            << "no name line " << number;
    }
    EXPECT_TRUE(content.out.contains("End of this document")) << "no end marker";
    pressKeys(*writer, {QStringLiteral("ctrl+q")});
    EXPECT_TRUE(waitUntil([&] { return windowGone(*writer); }, 60s));
}

TEST_F(WriterTest, TheTextFileOpensInARealDocument) {
    // Doubled letters and the characters of the key notation, typed as they are.
    const QString textFile = folder.file(QStringLiteral("log (copied) + bookkeeping.TXT"));
    folder.write(QStringLiteral("log (copied) + bookkeeping.TXT"), "copied by hand\r\n");
    const QString main = start(
        textFile, kWriter + QStringLiteral(" --writer --norestore --nologo ") + profileOption);
    ASSERT_FALSE(main.isEmpty());
    chooseUtilitiesItem(main, "ViewATF");
    // Writer names its window after the document it opened.
    EXPECT_TRUE(waitForWindow(
        QStringLiteral("^log \\(copied\\) \\+ bookkeeping\\.TXT - LibreOffice Writer$"), 120s))
        << "Writer did not open the text file";
    if (const auto writer = waitForWindow(QStringLiteral("LibreOffice Writer"), 5s)) {
        pressKeys(*writer, {QStringLiteral("ctrl+q")});
        EXPECT_TRUE(waitUntil([&] { return windowGone(*writer); }, 60s));
    }
}

}  // namespace
