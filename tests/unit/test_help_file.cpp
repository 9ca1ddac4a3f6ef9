// Help files and what they show are read as every outside file is: regular files only, within a
// cap, never waited on.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QPixmap>
#include <QTextDocument>
#include <QUrl>

#include "platform/qt/help/help_anchors.h"
#include "platform/qt/help/help_browser.h"
#include "platform/qt/help/help_file.h"
#include "tests/support/temp_folder.h"

namespace {

class HelpFileTest : public ::testing::Test {
  protected:
    // QPixmap and widgets need a QApplication, and it keeps using argc and argv for its whole
    // life, so they are static. An instance that already exists is reused, and the one made here
    // is never deleted.
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "test_help_file";
        static char* argv[] = {name, nullptr};
        if (!QApplication::instance())
            new QApplication(argc, argv);
    }
    QString file(const char* name) const { return QString::fromStdString(folder.file(name)); }
    void makeFifo(const char* name) const {
        ASSERT_EQ(::mkfifo(folder.file(name).c_str(), 0600), 0);
    }

    fake::TempFolder folder;
};

TEST_F(HelpFileTest, TheFileIsFoundWhateverItsCaseAndAFifoIsNoHelpFile) {
    folder.write("GRABBIT.hlp", "<a name=\"Contents\">x</a>");
    EXPECT_EQ(qtdesk::readHelpFile(file("grabbit.HLP")),
              QStringLiteral("<a name=\"Contents\">x</a>"));
    // Opening a FIFO for reading blocks until a writer appears, and none does here: a reader that
    // waited would hang the test instead of failing it.
    makeFifo("LUMORA.hlp");
    EXPECT_FALSE(qtdesk::readHelpFile(file("LUMORA.hlp")));
    // The keyword is matched whatever its case, but the answer is the anchor as the file spells
    // it.
    EXPECT_EQ(
        qtdesk::anchorFor(QStringLiteral("<a name=\"Contents\">x</a>"), QStringLiteral("contents")),
        QStringLiteral("Contents"));
}

TEST_F(HelpFileTest, APictureOfTheHelpIsReadAndAFifoInItsPlaceIsSkipped) {
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    folder.write("picture.png", png.toStdString());
    makeFifo("fifo.png");
    qtdesk::HelpBrowser browser(QString::fromStdString(folder.path()));
    browser.setHtml(QStringLiteral("<img src=\"picture.png\"><img src=\"fifo.png\">"));
    QTextDocument& document = *browser.document();
    const QVariant shown =
        document.resource(QTextDocument::ImageResource, QUrl(QStringLiteral("picture.png")));
    // A pixmap converts back to whatever format the platform keeps it in, and images of different
    // formats do not compare equal, so the result is first brought to the RGB32 of the original.
    EXPECT_EQ(shown.value<QPixmap>().toImage().convertToFormat(QImage::Format_RGB32), picture);
    EXPECT_FALSE(document.resource(QTextDocument::ImageResource, QUrl(QStringLiteral("fifo.png")))
                     .isValid());
}

}  // namespace
