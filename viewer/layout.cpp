/*
 * Scales a form's controls with its window and fits thumbnail frames to pictures. recordLayout
 * divides each rectangle by the inner area, and applyLayout multiplies the ratios by the present
 * one. The two match records to controls by position, so the control order must stay the same
 * between them. fitThumbnail works on its arguments alone.
 */
#include "viewer/layout.h"

namespace viewer {

using platform::ControlKind;

namespace {

// The wide threshold sits below the slot's own proportion (1455 / 1155).
constexpr double kWideThreshold = 1.2;
constexpr double kWideFactor = 5.7;
constexpr double kTallFactor = 4.525;

}  // namespace

std::vector<LayoutRatios> recordLayout(const platform::Form& form, double innerWidth,
                                       double innerHeight) {
    std::vector<LayoutRatios> ratios;
    ratios.reserve(form.controls().size());
    for (const auto& control : form.controls()) {
        const platform::RectTwips& r = control->rect();
        LayoutRatios record;
        // An inner area of nothing leaves the ratios at 0 instead of dividing by it. The record is
        // still added, to keep the positions aligned.
        if (innerWidth > 0 && innerHeight > 0) {
            record.widthRatio = static_cast<float>(r.width / innerWidth);
            record.topRatio = static_cast<float>(r.top / innerHeight);
            record.leftRatio = static_cast<float>(r.left / innerWidth);
            if (control->kind() != ControlKind::DriveList)
                record.heightRatio = static_cast<float>(r.height / innerHeight);
        }
        ratios.push_back(record);
    }
    return ratios;
}

void applyLayout(platform::Form& form, const std::vector<LayoutRatios>& ratios, double innerWidth,
                 double innerHeight) {
    const auto& controls = form.controls();
    // Controls added after the recording have no ratios and stay where they are.
    for (std::size_t i = 0; i < controls.size() && i < ratios.size(); ++i) {
        platform::Control& control = *controls[i];
        const LayoutRatios& r = ratios[i];
        if (control.kind() == ControlKind::PictureBox)
            continue;
        const double height = control.kind() == ControlKind::DriveList
                                  ? control.rect().height
                                  : r.heightRatio * innerHeight;
        control.move(r.leftRatio * innerWidth, r.topRatio * innerHeight, r.widthRatio * innerWidth,
                     height);
    }
}

platform::RectTwips fitThumbnail(const platform::RectTwips& frame, double pw, double ph, double rw,
                                 double rh) {
    if (!(pw > 0 && ph > 0 && rw > 0 && rh > 0))
        return frame;
    // A wide picture ends up 5.7 reference widths wide, any other 4.525 reference heights high.
    // With a 255 x 255 reference, 400 x 200 becomes 1453.5 x 726.75 and 300 x 300 becomes 1153.875
    // square.
    const double f = pw > ph * kWideThreshold ? pw / rw / kWideFactor : ph / rh / kTallFactor;
    const double height = ph / f;
    const double width = pw / f;
    return {frame.left + (frame.width - width) / 2, frame.top + (frame.height - height) / 2, width,
            height};
}

}  // namespace viewer
