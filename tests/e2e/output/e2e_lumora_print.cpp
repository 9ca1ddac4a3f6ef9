// The page that lumora's Print makes of its browser: the window's inner area as it shows on the
// screen, without the menu bar, scaled to fit one page, rendered to a PDF printer and read back
// as pixels.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QRect>
#include <QTemporaryDir>
#include <QWidget>

#include "common/palette.h"
#include "tests/e2e/output/printed_page.h"
#include "tests/e2e/support/form_pixels.h"
#include "tests/e2e/support/x_session.h"
#include "viewer/browser_window.h"

namespace {

bool near(QColor a, QColor b) {
    return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40 &&
           std::abs(a.blue() - b.blue()) < 40;
}

platform::Picture solid(int width, int height, QColor colour) {
    return platform::makePicture(
        width, height,
        std::vector<std::uint32_t>(static_cast<std::size_t>(width * height), colour.rgb()), 15);
}

TEST(LumoraPrintTest, ThePageHoldsTheInnerAreaAsItShows) {
    e2e::PrintingDesktop printing("e2e_lumora_print");
    qtdesk::QtDesktop& desktop = printing.desktop();
    viewer::BrowserWindow browser(desktop);
    browser.setBackColor(common::paletteColour(12));
    browser.frame(0).setPicture(solid(64, 64, Qt::blue));
    browser.show();
    QWidget* inner = desktop.windows.clientOf(browser);
    ASSERT_NE(inner, nullptr);
    ASSERT_TRUE(e2e::waitUntil([&] {
        printing.app().processEvents();
        return inner->height() > 800;
    })) << "the browser was not maximised";
    browser.repaint();

    const QImage page = e2e::printedPage(*inner);
    ASSERT_FALSE(page.isNull());
    // The inner area is the box of its own colour, which shows at all its edges; a menu bar on the
    // page would shorten it against its width.
    QRect area;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            if (near(page.pixelColor(x, y), QColor(255, 0, 0)))
                area = area.united(QRect(x, y, 1, 1));
        }
    }
    ASSERT_FALSE(area.isEmpty()) << "the page does not show the browser";
    const double scale = area.width() / static_cast<double>(inner->width());
    EXPECT_NEAR(area.height(), inner->height() * scale, 2);
    const auto at = [&](QPoint p) {
        return page.pixelColor((QPointF(area.topLeft()) + QPointF(p) * scale).toPoint());
    };
    EXPECT_TRUE(near(at(e2e::pixelRect(browser.frame(0)).center()), Qt::blue));
    EXPECT_TRUE(near(at(e2e::pixelRect(browser.statusLine()).center()), Qt::white));
    browser.hide();
}

}  // namespace
