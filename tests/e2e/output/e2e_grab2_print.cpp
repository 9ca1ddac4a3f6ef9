// The page printed through GRAB2: the real window of the bitmap viewer, with the picture centred
// and the date label on its corner, rendered to a PDF printer and read back as pixels.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPrinter>
#include <QTemporaryDir>
#include <QWidget>
#include <algorithm>

#include "capture/grab2_window.h"
#include "tests/e2e/output/printed_page.h"
#include "tests/e2e/support/form_pixels.h"
#include "tests/e2e/support/x_session.h"

namespace {

const QColor kQuadrants[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};

platform::Picture quadrants(int width, int height) {
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            pixels.push_back(kQuadrants[(y < height / 2 ? 0 : 2) + (x < width / 2 ? 0 : 1)].rgb());
        }
    }
    return platform::makePicture(width, height, std::move(pixels), 15);
}

bool near(const QColor& a, const QColor& b) {
    return e2e::nearColour(a, b, 40);
}

TEST(Grab2PrintTest, ThePageShowsTheCentredPictureWithTheDateLabelOnItsCorner) {
    e2e::PrintingDesktop printing("e2e_grab2_print");
    qtdesk::QtDesktop& desktop = printing.desktop();
    capture::Grab2Window grab2(desktop);
    grab2.picture().setPicture(quadrants(400, 300));
    grab2.dateLabel().setCaption("22/12/2026 10:00:00");
    grab2.dateLabel().setVisible(true);
    grab2.show();
    grab2.centrePicture();
    grab2.repaint();

    QWidget* window = desktop.windows.widgetOf(grab2);
    ASSERT_NE(window, nullptr);
    // A window manager gives the maximised window its size when it gets round to it.
    ASSERT_TRUE(e2e::waitUntil([&] {
        QCoreApplication::processEvents();
        return window->size() == QSize(1280, 1024);
    })) << "GRAB2 does not fill the screen";
    const QImage page = e2e::printedPage(*window);
    ASSERT_FALSE(page.isNull());
    // Where the window lands: scaled to fit the page and centred on it.
    const double scale = std::min(page.width() / 1280.0, page.height() / 1024.0);
    const QPointF origin((page.width() - 1280 * scale) / 2, (page.height() - 1024 * scale) / 2);
    const auto at = [&](double x, double y) {
        return page.pixelColor((origin + QPointF(x, y) * scale).toPoint());
    };
    // The picture's quadrants, away from the label.
    EXPECT_TRUE(near(at(440 + 100, 362 + 75 + 40), Qt::red));
    EXPECT_TRUE(near(at(440 + 300, 362 + 75), Qt::green));
    EXPECT_TRUE(near(at(440 + 100, 362 + 225), Qt::blue));
    EXPECT_TRUE(near(at(440 + 300, 362 + 225), Qt::yellow));
    // Outside the picture: the window's own colour, white, not the picture nor a grey.
    for (const QPointF outside : {QPointF(400, 500), QPointF(20, 20), QPointF(1260, 1000)}) {
        const QColor colour = at(outside.x(), outside.y());
        EXPECT_GE(std::min({colour.red(), colour.green(), colour.blue()}), 250)
            << colour.name().toStdString();
    }
    // The label's white box sits on the picture's top-left corner.
    EXPECT_TRUE(near(at(440 + 3, 362 + 3), Qt::white) || near(at(440 + 3, 362 + 3), Qt::black))
        << at(443, 365).name().toStdString();
    grab2.hide();
}

TEST(Grab2PrintTest, TheEmptyViewerShowsTheWholeDateLabel) {
    e2e::PrintingDesktop printing("e2e_grab2_empty");
    qtdesk::QtDesktop& desktop = printing.desktop();
    capture::Grab2Window grab2(desktop);
    grab2.dateLabel().setCaption("31/12/2026 23:59:59");
    grab2.dateLabel().setVisible(true);
    grab2.show();
    grab2.centrePicture();
    grab2.repaint();
    QWidget* window = desktop.windows.widgetOf(grab2);
    ASSERT_NE(window, nullptr);
    auto* label = window->findChild<QLabel*>(QStringLiteral("Label1"));
    ASSERT_NE(label, nullptr);
    // The label lies inside the empty picture box, which must not cut it.
    const QRect shown = label->geometry().intersected(label->parentWidget()->rect());
    EXPECT_GE(shown.width(), label->sizeHint().width()) << "the date label is cut";
    EXPECT_GE(shown.height(), label->sizeHint().height()) << "the date label is cut";
    grab2.hide();
}

}  // namespace
