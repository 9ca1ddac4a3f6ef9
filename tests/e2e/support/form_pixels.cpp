#include "tests/e2e/support/form_pixels.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <cstdlib>

#include "platform/qt/host/conversions.h"

namespace e2e {

namespace {

int pixels(double twips) {
    return qtdesk::toPixels(twips, sessionTwipsPerPixel());
}

}  // namespace

// The tolerance itself is excluded: with 8, channel values 128 and 135 match, 128 and 136 do not.
bool nearColour(const QColor& a, const QColor& b, int tolerance) {
    return std::abs(a.red() - b.red()) < tolerance && std::abs(a.green() - b.green()) < tolerance &&
           std::abs(a.blue() - b.blue()) < tolerance;
}

double sessionTwipsPerPixel() {
    const double dpi = guiApplication().primaryScreen()->logicalDotsPerInchY();
    EXPECT_EQ(dpi, 96) << "the session's logical DPI";
    return platform::kTwipsPerInch / dpi;
}

QRect pixelRect(const platform::Control& control) {
    const platform::RectTwips& r = control.rect();
    QRect rect(pixels(r.left), pixels(r.top), pixels(r.width), pixels(r.height));
    // A control's own rectangle is relative to its container, so the recursion adds up the offsets
    // of all frames around it.
    if (const platform::Control* frame = control.container())
        rect.translate(pixelRect(*frame).topLeft());
    return rect;
}

QSize pixelSize(const platform::Form& form) {
    return {pixels(form.rect().width), pixels(form.rect().height)};
}

QPoint innerOrigin(const QString& window, const platform::Form& form) {
    const Geometry g = geometry(window);
    const QSize inner = pixelSize(form);
    // Whatever the form does not fill counts as left and top: a 400 x 330 window with a 400 x 300
    // form gives (0, 30).
    return {g.width - inner.width(), g.height - inner.height()};
}

bool chooseFromFirstMenu(const QString& window, const platform::Form& form,
                         const std::string& item) {
    // The menu bar spans the window above the inner area; the first caption begins at its left
    // edge and is wider than this.
    const QPoint inner = innerOrigin(window, form);
    if (!openMenu(window, {inner.x() + 20, inner.y() / 2}))
        return false;
    // The first Down goes to the first command; separators are passed over.
    QStringList keys;
    bool found = false;
    for (const auto& child : form.menuBar().front()->items()) {
        if (child->isSeparator())
            continue;
        // One Down for each command up to the item: for the third entry after a command and a
        // separator, that is two.
        keys << QStringLiteral("Down");
        found = child->name() == item;
        if (found)
            break;
    }
    EXPECT_TRUE(found) << "the first menu has no item " << item;
    // A missing item is reported by the expectation above; the return value only tells that the
    // menu opened.
    pressKeys(keys << QStringLiteral("Return"));
    return true;
}

}  // namespace e2e
