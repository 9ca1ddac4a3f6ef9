#include "capture/definesize_window.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

#include "common/fields.h"
#include "common/palette.h"
#include "platform/desktop.h"

namespace capture {

using platform::ControlKind;

namespace {

// The stand-in for the area, and the arrows that run to its edges.
constexpr double kAreaLeft = 2400;
constexpr double kAreaTop = 1800;
constexpr double kAreaWidth = 2400;
constexpr double kAreaHeight = 1500;
constexpr double kAreaRight = kAreaLeft + kAreaWidth;
constexpr double kAreaBottom = kAreaTop + kAreaHeight;
constexpr double kBoxWidth = 1215;
constexpr double kBoxHeight = 315;
constexpr double kHead = 120;

}  // namespace

std::optional<int> boxNumber(const std::string& text) {
    std::string_view digits = common::trimBlanks(text);
    if (digits.starts_with('+'))
        digits.remove_prefix(1);
    double number = 0;
    const auto [stop, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number,
                                               std::chars_format::general);
    if (digits.empty() || error != std::errc{} || stop != digits.data() + digits.size() ||
        !std::isfinite(number)) {
        return std::nullopt;
    }
    // The default rounding mode sends halves to the even neighbour.
    const double rounded = std::nearbyint(number);
    if (rounded < std::numeric_limits<int>::min() || rounded > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(rounded);
}

DefinesizeWindow::DefinesizeWindow(platform::Desktop& desktop) : Form(desktop, "definesize") {
    setBorderStyle(platform::BorderStyle::FixedSingle);
    setMaxButton(false);
    setCaption("DefineATC");
    setRect({0, 0, kDesignWidth, kDesignHeight});
    addControls();
}

void DefinesizeWindow::addControls() {
    const auto box = [&](const char* name, double left, double top) {
        return &add({ControlKind::TextBox, name, -1, {left, top, kBoxWidth, kBoxHeight}});
    };
    // An arrow: its shaft, and a head of two short strokes at its end (right or bottom), in
    // the control array ArrowHead.
    int heads = 0;
    const auto arrow = [&](const char* name, platform::RectTwips rect) {
        platform::Control& line = add({ControlKind::Line, name, -1, rect});
        line.setLineWidth(2);
        const double tipX = rect.left + rect.width;
        const double tipY = rect.top + rect.height;
        const bool down = rect.width == 0;
        const platform::RectTwips strokes[] = {
            {tipX - kHead, tipY - kHead, kHead, kHead},
            down ? platform::RectTwips{tipX + kHead, tipY - kHead, -kHead, kHead}
                 : platform::RectTwips{tipX - kHead, tipY + kHead, kHead, -kHead},
        };
        for (const platform::RectTwips& stroke : strokes)
            add({ControlKind::Line, "ArrowHead", heads++, stroke}).setLineWidth(2);
    };
    // The stand-in for the area comes first: the arrows that reach into it are drawn over it.
    platform::Control& area = add({ControlKind::Label,
                                   "Label1",
                                   -1,
                                   {kAreaLeft, kAreaTop, kAreaWidth, kAreaHeight},
                                   "Capture Area"});
    area.setBorder(true);
    area.setAlignment(platform::Alignment::Center);
    // Top: an arrow from the window's top edge down to the area's top edge, its box to the left.
    top_ = box("Text1", 1440, 720);
    arrow("Line1", {2880, 0, 0, kAreaTop});
    // Left: level with the area's top, an arrow from the window's left edge to the area's left.
    left_ = box("Text2", 480, kAreaTop);
    arrow("Line2", {0, kAreaTop + 480, kAreaLeft, 0});
    // Right: an arrow from the window's left edge to the area's right edge, its box below.
    arrow("Line3", {0, kAreaBottom - 240, kAreaRight, 0});
    right_ = box("Text3", 3000, kAreaBottom + 180);
    // Bottom: top right, an arrow from the window's top edge down to the area's bottom edge.
    bottom_ = box("Text4", 5040, 720);
    arrow("Line4", {4440, 0, 0, kAreaBottom});

    platform::Control& help =
        add({ControlKind::Label,
             "Label2",
             -1,
             {1200, 4080, 4560, 615},
             "Type in each box the distance in pixels unit. Defaults are 100, 75, 175, 200."});
    help.setForeColor(common::kBlue);

    done_ = &add({ControlKind::CommandButton, "Command1", -1, {5280, 5160, 1095, 495}, "Done"});
}

void DefinesizeWindow::showArea(const std::string& title, const CaptureRect& rect) {
    const double width = std::round(this->rect().width);
    const double height = std::round(this->rect().height);
    move((std::round(desktop().screen().widthTwips()) - width) / 2,
         (std::round(desktop().screen().heightTwips()) - height) / 2);
    setCaption(title);
    top_->setText(std::to_string(rect.top));
    left_->setText(std::to_string(rect.left));
    right_->setText(std::to_string(rect.right));
    bottom_->setText(std::to_string(rect.bottom));
}

DefinesizeWindow::TypedArea DefinesizeWindow::typedRect() const {
    CaptureRect typed;
    TypedArea area;
    const auto take = [&](platform::Control& box, int& field, const char* name) {
        if (const auto number = boxNumber(box.text())) {
            field = *number;
        } else if (!area.badBox) {
            area.badBox = &box;
            area.badField = name;
        }
    };
    take(*top_, typed.top, "top");
    take(*left_, typed.left, "left");
    take(*right_, typed.right, "right");
    take(*bottom_, typed.bottom, "bottom");
    if (!area.badBox)
        area.rect = typed;
    return area;
}

}  // namespace capture
