/*
 * Finds the browser's inner area on a screenshot and turns places in the form model into places on
 * the screen. layOut changes the one model all calls share, so a control's place holds for the
 * size laid out last.
 */
#include "tests/e2e/support/browser_places.h"

#include <QColor>

#include "tests/e2e/support/x_session.h"

namespace e2e {

QRect BrowserPlaces::innerArea(const QString& window, const QImage& shot) const {
    const Geometry g = geometry(window);
    const QColor brown(128, 64, 0);
    for (int y = g.y; y < g.y + g.height / 4; ++y) {
        for (int x = g.x; x < g.x + g.width / 4; ++x) {
            if (nearColour(shot.pixelColor(x, y), brown)) {
                // Rows are scanned from the top, so the first brown pixel lies on the frame's
                // upper edge: found at y 130 with Picture1 at 8, the inner area starts at 122.
                const int top = y - browser_.rect("Picture1").top();
                return {g.x, top, g.width, g.y + g.height - top};
            }
        }
    }
    return {};
}

void BrowserPlaces::layOut(const QSize& inner) {
    const double twips = sessionTwipsPerPixel();
    viewer::applyLayout(browser_.form(), designRatios_, inner.width() * twips,
                        inner.height() * twips);
}

QRect BrowserPlaces::laidOut(const QRect& inner, const std::string& control, int index) {
    layOut(inner.size());
    return browser_.rect(control, index).translated(inner.topLeft());
}

}  // namespace e2e
