// The page printed from the show window: the real window with a picture centred on its background
// and the file-name label in its corner, rendered to a PDF printer and read back as pixels.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include "common/identity.h"
#include "common/palette.h"
#include "tests/e2e/output/printed_page.h"
#include "tests/e2e/support/form_pixels.h"
#include "viewer/show_window.h"

namespace {

bool near(const QColor& a, const QColor& b) {
    return e2e::nearColour(a, b, 40);
}

TEST(ShowPrintTest, ThePageShowsThePictureOnTheBackgroundWithTheLabelInTheCorner) {
    e2e::PrintingDesktop printing("e2e_show_print");
    qtdesk::QtDesktop& desktop = printing.desktop();
    viewer::ViewerSettings settings;
    settings.colourIndex = 1;
    viewer::ShowWindow show(desktop, common::identityFor(common::kViewerProduct).value(), settings);
    // A red picture of 400 x 300 pixels, natural size at 15 twips a pixel.
    show.pictureFrame().setPicture(
        platform::makePicture(400, 300, std::vector<std::uint32_t>(400 * 300, 0xffff0000u), 15));
    show.centreFrame();
    show.nameLabel().setCaption("/pictures/red.bmp");
    show.show();
    show.repaint();

    QWidget* window = desktop.windows.widgetOf(show);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(e2e::waitUntil([&] { return window->size() == QSize(1280, 1024); }))
        << "the show window does not fill the screen";
    show.repaint();
    const QImage page = e2e::printedPage(*window);
    ASSERT_FALSE(page.isNull());
    // Where the window lands, inside the printer's margins: the box of ink on the white page,
    // which the window's background fills.
    const QRect ink = e2e::inkBox(page);
    ASSERT_FALSE(ink.isEmpty()) << "the page is blank";
    EXPECT_NEAR(static_cast<double>(ink.width()) / ink.height(), 1280.0 / 1024.0, 0.02);
    const double scale = ink.width() / 1280.0;
    const QPointF origin = ink.topLeft();
    const auto at = [&](double x, double y) {
        return page.pixelColor((origin + QPointF(x, y) * scale).toPoint());
    };
    const QColor navy(0, 0, 128);
    // The picture in the middle of the screen, the background around it.
    EXPECT_TRUE(near(at(640, 512), Qt::red));
    EXPECT_TRUE(near(at(440 + 20, 362 + 20), Qt::red));
    EXPECT_TRUE(near(at(840 - 20, 662 - 20), Qt::red));
    EXPECT_TRUE(near(at(400, 512), navy));
    EXPECT_TRUE(near(at(640, 300), navy));
    // The label's white box in the top-left corner, the background beyond it.
    EXPECT_TRUE(near(at(4, 4), Qt::white)) << at(4, 4).name().toStdString();
    EXPECT_TRUE(near(at(400, 8), navy)) << at(400, 8).name().toStdString();
    show.hide();
}

}  // namespace
