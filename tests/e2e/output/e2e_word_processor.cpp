// The word-processor hand-off of the real grabbit under Xvfb, into a small word processor of the
// test's own: the series pasted picture by picture with its name lines and the end marker, and
// the text file's path typed into the Open dialog character for character.
#include "tests/e2e/output/word_processor_test.h"
#include "tests/e2e/support/x_test_client.h"

namespace {

using namespace e2e;

class TestWriterTest : public WordProcessorTest {
  protected:
    QString start(const QString& textFile, const QByteArray& values = "0,1,0,0,1,1,1,1") {
        return WordProcessorTest::start(
            textFile,
            QStringLiteral(TEST_WRITER_PROGRAM " ") + folder.file(QStringLiteral("writer.log")),
            values);
    }
    QStringList received() const {
        return QString::fromUtf8(folder.read(QStringLiteral("writer.log")))
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    QString nameLine(int number) const {
        return QStringLiteral("text \\r%1/screen%2.BMP\\n\\r").arg(folder.path()).arg(number);
    }
};

TEST_F(TestWriterTest, TheSeriesArrivesPictureAndNameInTurnThenTheMarker) {
    const std::vector<QImage> sources = writeSeries({1, 2, 3, 5});
    const QString main = start(folder.file(QStringLiteral("screen.TXT")));
    ASSERT_FALSE(main.isEmpty());
    chooseUtilitiesItem(main, "InsertDoc");
    ASSERT_TRUE(waitUntil([&] { return received().contains(kMarker); }, 60s))
        << received().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(received(),
              (QStringList{QStringLiteral("picture 1"), nameLine(1), QStringLiteral("picture 2"),
                           nameLine(2), QStringLiteral("picture 3"), nameLine(3), kMarker}));
    for (int number = 1; number <= 3; ++number) {
        const QImage pasted(folder.file(QStringLiteral("pasted-%1.png").arg(number)));
        EXPECT_EQ(pasted.convertToFormat(QImage::Format_RGB32), sources[number - 1]) << number;
    }
    // Once the hand-off is over, the next copy is captured, and only it: none of the program's
    // own changes of the clipboard became a text record or a picture.
    EXPECT_TRUE(waitUntil([] { return clipboard().isEmpty(); })) << "the clipboard is not empty";
    setClipboardText("copied afterwards");
    ASSERT_TRUE(waitUntil(
        [&] { return folder.read(QStringLiteral("screen.TXT")).contains("copied afterwards"); }));
    EXPECT_FALSE(folder.read(QStringLiteral("screen.TXT")).contains("End of this document"));
    EXPECT_FALSE(folder.read(QStringLiteral("screen.TXT")).contains(".BMP"));
    EXPECT_FALSE(folder.exists(QStringLiteral("screen4.BMP")));
}

TEST_F(TestWriterTest, ClearingTheClipboardAtTheEndStartsNoCaptureAfterwards) {
    writeSeries({1});
    // Pictures go to a graphic program, which is another word processor of the test's: any
    // capture after the hand-off starts it and pastes, and its log shows what it got.
    const QByteArray graphicLog = folder.file(QStringLiteral("graphic.log")).toUtf8();
    folder.write(QStringLiteral("bitmpath.txt"),
                 "\"" TEST_WRITER_PROGRAM " " + graphicLog + "\"\r\n");
    const QString main = start(folder.file(QStringLiteral("screen.TXT")), "0,0,0,1,1,1,1,1");
    ASSERT_FALSE(main.isEmpty());
    chooseUtilitiesItem(main, "InsertDoc");
    ASSERT_TRUE(waitUntil([&] { return received().contains(kMarker); }, 60s));
    // The hand-off's word processor quits with the marker; a capture of the program's own last
    // clearing would start the graphic one within a moment.
    ASSERT_TRUE(
        waitUntil([] { return visibleWindows(QStringLiteral("^test writer$")).isEmpty(); }));
    EXPECT_FALSE(waitForWindow(QStringLiteral("^test writer$"), 5s))
        << "a capture ran after the hand-off";
    // The graphic program does come for a copy of another program's.
    setClipboardText("copied afterwards");
    ASSERT_TRUE(waitUntil(
        [&] { return folder.read(QStringLiteral("graphic.log")).contains("copied afterwards"); }));
    EXPECT_EQ(folder.read(QStringLiteral("graphic.log")), "text copied afterwards\n");
}

TEST_F(TestWriterTest, TheTextFilePathArrivesInTheOpenDialogCharacterForCharacter) {
    const QString textFile = folder.file(QStringLiteral("notes +^%~(){} \u00e9.txt"));
    // The keyboard has no key for the accented letter: it is typed through a lent one.
    XTestClient keyboard;
    ASSERT_FALSE(keyboard.keyboardTypes(0xe9));
    const QString main = start(textFile);
    ASSERT_FALSE(main.isEmpty());
    chooseUtilitiesItem(main, "ViewATF");
    ASSERT_TRUE(waitUntil([&] { return !received().isEmpty(); }, 60s)) << "nothing was opened";
    EXPECT_EQ(received(), QStringList{QStringLiteral("open ") + textFile});
    // The lent key is given back.
    EXPECT_TRUE(waitUntil([&] { return !keyboard.keyboardTypes(0xe9); }))
        << "the keyboard map keeps the lent key";
}

}  // namespace
