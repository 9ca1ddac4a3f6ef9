// Printing a form's widget: one page holding the picture as it is on the screen, centred, checked
// by rendering the PDF page back to pixels.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

#include "platform/qt/page_printer.h"
#include "tests/e2e/support/form_pixels.h"
#include "tests/e2e/support/pdf_pages.h"

namespace {

// Prints a plain widget to a PDF file and checks the page by its pixels, then checks that unusable
// printers are reported as failures. The suite shares one application on the offscreen platform,
// while each test gets a fresh window with a four-coloured picture at its centre. The window is
// white like the paper, so the picture alone counts as ink, and its box on the page gives
// position, proportions and the points at which to sample colours.
constexpr int kWidth = 800;
constexpr int kHeight = 600;
const QColor kQuadrants[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};

QPixmap quadrants() {
    QImage image(200, 150, QImage::Format_RGB32);
    for (int y = 0; y < 150; ++y) {
        for (int x = 0; x < 200; ++x) {
            // The index counts quadrants row by row: top left 0, top right 1, bottom left 2,
            // bottom right 3. The sampling loop in the page test relies on this order.
            image.setPixelColor(x, y, kQuadrants[(y < 75 ? 0 : 2) + (x < 100 ? 0 : 1)]);
        }
    }
    return QPixmap::fromImage(image);
}

// Scaling and rendering the page can shift colours a little, so an exact match would be too
// strict.
bool near(const QColor& a, const QColor& b) {
    return e2e::nearColour(a, b, 40);
}

class PagePrintTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // Qt picks its platform when the application is constructed, so this has to come first.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // QApplication keeps a reference to argc and uses argv for its whole life, so both must
        // outlive this function.
        static int argc = 1;
        static char name[] = "e2e_page_print";
        static char* argv[] = {name, nullptr};
        app_ = new QApplication(argc, argv);
    }
    static void TearDownTestSuite() { delete app_; }

    // A window like GRAB2: white, the picture in the middle, the date label on its corner.
    void SetUp() override {
        window_.resize(kWidth, kHeight);
        window_.setAutoFillBackground(true);
        QPalette palette = window_.palette();
        palette.setColor(QPalette::Window, Qt::white);
        window_.setPalette(palette);
        picture_ = new QLabel(&window_);
        picture_->setPixmap(quadrants());
        // Centred by hand: (800 - 200) / 2 = 300 and (600 - 150) / 2 = 225. The window owns the
        // label as its child.
        picture_->setGeometry(300, 225, 200, 150);
    }

    static QApplication* app_;
    QWidget window_;
    QLabel* picture_ = nullptr;
};

QApplication* PagePrintTest::app_ = nullptr;

TEST_F(PagePrintTest, OnePageHoldsTheCentredPicture) {
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("page.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    ASSERT_TRUE(qtdesk::printWidgetPage(printer, window_));

    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_TRUE(info.waitForFinished(20000)) << "pdfinfo (poppler-utils) is needed";
    // The run of blanks is part of pdfinfo's own output and has to match exactly.
    EXPECT_TRUE(info.readAllStandardOutput().contains("Pages:           1"));

    const QImage page = e2e::renderPdfPage(pdf, 40);
    ASSERT_FALSE(page.isNull());
    // The window is scaled to the page's printable width and centred on the page.
    const QRect ink = e2e::inkBox(page);
    ASSERT_FALSE(ink.isEmpty()) << "the page is blank";
    EXPECT_NEAR(ink.center().x(), page.width() / 2.0, 3);
    EXPECT_NEAR(ink.center().y(), page.height() / 2.0, 3);
    EXPECT_NEAR(static_cast<double>(ink.width()) / ink.height(), 200.0 / 150.0, 0.05);
    for (int i = 0; i < 4; ++i) {
        // Samples the middle of each quadrant, at one or three quarters of the box: with left 50
        // and width 100, x is 75 for even i and 125 for odd.
        const int x = ink.left() + ink.width() * (i % 2 == 0 ? 1 : 3) / 4;
        const int y = ink.top() + ink.height() * (i < 2 ? 1 : 3) / 4;
        EXPECT_TRUE(near(page.pixelColor(x, y), kQuadrants[i]))
            << "quadrant " << i << " is " << page.pixelColor(x, y).name().toStdString();
    }
}

TEST_F(PagePrintTest, APrinterThePrintSystemDoesNotKnowIsAFailure) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(QStringLiteral("no-such-printer-here"));
    EXPECT_FALSE(qtdesk::printerUsable(printer));
    EXPECT_FALSE(qtdesk::printWidgetPage(printer, window_));
    // A PDF printer without a file name has nowhere to write, and this too must come back as
    // false.
    QPrinter fileless(QPrinter::HighResolution);
    fileless.setOutputFormat(QPrinter::PdfFormat);
    EXPECT_FALSE(qtdesk::printWidgetPage(fileless, window_));
}

}  // namespace
