// The word-processor hand-off of the real grabbit under Xvfb, into a small word processor of the
// test's own: the series pasted picture by picture with its name lines and the end marker, and
// the text file's path typed into the Open dialog character for character.
#include <gtest/gtest.h>

#include <QImage>

#include "capture/main_window.h"
#include "tests/e2e/support/desktop_test.h"
#include "tests/e2e/support/form_pixels.h"
#include "tests/e2e/support/x_session.h"

namespace {

using namespace e2e;

const QString kTitle = QStringLiteral("^GRABBIT W95 and NT$");
const QString kMarker =
    QStringLiteral("text ~~*~~*~~*~~*~~*~~* End of this document *~~*~~*~~*~~*~~*~~");

QImage pattern(int width, int height, int seed) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 5 + seed * 60) & 0xff, (y * 9) & 0xff, seed * 30));
    }
    return image;
}

class WordProcessorTest : public DesktopTest {
  protected:
    // Starts grabbit without the start-up help, saving pictures and capturing text, with the test
    // word processor in wordpath.txt.
    QString start(const QString& textFile) {
        const QByteArray p = folder.path().toUtf8();
        folder.write(QStringLiteral("GRABBIT.sys"), "0\r\n");
        folder.write(QStringLiteral("GRABBIT.INI"),
                     p + "/screen\r\n" + textFile.toUtf8() + "\r\n0,1,0,0,1,1,1,1\r\n");
        folder.write(QStringLiteral("wordpath.txt"),
                     "\"" TEST_WRITER_PROGRAM " " + p + "/writer.log\"\r\n");
        grabbit = folder.start(QStringLiteral("grabbit"));
        const auto main = waitForWindow(kTitle);
        EXPECT_TRUE(main) << "the main window did not come up";
        return main.value_or(QString());
    }
    static void openUtilitiesItem(const QString& main, const std::string& item) {
        const FormModel<capture::MainWindow> model;
        EXPECT_TRUE(chooseFromFirstMenu(main, model.form(), item))
            << "the Utilities menu did not open";
    }
    QStringList received() const {
        return QString::fromUtf8(folder.read(QStringLiteral("writer.log")))
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    QString nameLine(int number) const {
        return QStringLiteral("text \\r%1/screen%2.BMP\\n\\r").arg(folder.path()).arg(number);
    }

    std::unique_ptr<QProcess> grabbit;
};

TEST_F(WordProcessorTest, TheSeriesArrivesPictureAndNameInTurnThenTheMarker) {
    std::vector<QImage> sources;
    for (int number : {1, 2, 3, 5}) {
        sources.push_back(pattern(60 + number * 10, 40, number));
        ASSERT_TRUE(sources.back().save(folder.file(QStringLiteral("screen%1.BMP").arg(number))));
    }
    const QString main = start(folder.file(QStringLiteral("screen.TXT")));
    ASSERT_FALSE(main.isEmpty());
    openUtilitiesItem(main, "InsertDoc");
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

TEST_F(WordProcessorTest, TheTextFilePathArrivesInTheOpenDialogCharacterForCharacter) {
    const QString textFile = folder.file(QStringLiteral("notes +^%~(){} \u00e9.txt"));
    const QString main = start(textFile);
    ASSERT_FALSE(main.isEmpty());
    openUtilitiesItem(main, "ViewATF");
    ASSERT_TRUE(waitUntil([&] { return !received().isEmpty(); }, 60s)) << "nothing was opened";
    EXPECT_EQ(received(), QStringList{QStringLiteral("open ") + textFile});
}

}  // namespace
