/*
 * Ties each kind of control to the adapter class that renders it, and names kinds and properties
 * for reports. makeAdapter and showsProperty both hand byKind a templated lambda, which it calls
 * with the class chosen for the control. The first builds that adapter; the second reads only the
 * class's static kOwn list and so needs no widget. A new kind needs its case in byKind and its
 * name in kindName.
 */
#include "platform/qt/host/control_adapters.h"

#include <algorithm>
#include <span>

#include "platform/qt/host/command_button_adapter.h"
#include "platform/qt/host/drive_list_adapter.h"
#include "platform/qt/host/file_list_adapter.h"
#include "platform/qt/host/frame_adapter.h"
#include "platform/qt/host/label_adapter.h"
#include "platform/qt/host/line_adapter.h"
#include "platform/qt/host/picture_adapter.h"
#include "platform/qt/host/text_box_adapter.h"
#include "platform/qt/host/toggle_button_adapter.h"

namespace qtdesk {

using platform::ControlKind;
using platform::ControlProperty;

namespace {

// Calls visit.operator()<Adapter>() with the adapter class of the control's kind: the one place
// that knows which class renders which kind. Nothing for the clipboard watcher, which has no
// widget.
template <typename Visit>
auto byKind(const platform::Control& control, Visit visit) {
    using Result = decltype(visit.template operator()<LabelAdapter>());
    // Every branch must return the same type, as the function's return type is deduced. The
    // lambdas therefore state theirs: makeAdapter's gives a pointer to the base class whichever
    // adapter it builds.
    switch (control.kind()) {
        case ControlKind::Label:
            return visit.template operator()<LabelAdapter>();
        case ControlKind::TextBox:
            // The one kind that needs more than its kind to choose a class. multiLine must give
            // the same answer later as when the adapter was made, or showsProperty would consult
            // the other class's list.
            if (control.multiLine())
                return visit.template operator()<MultiLineTextAdapter>();
            return visit.template operator()<OneLineTextAdapter>();
        case ControlKind::CheckBox:
        case ControlKind::OptionButton:
            // Both kinds share one class, and with it one kOwn list, so showsProperty answers
            // alike for them.
            return visit.template operator()<ToggleButtonAdapter>();
        case ControlKind::CommandButton:
            return visit.template operator()<CommandButtonAdapter>();
        case ControlKind::Frame:
            return visit.template operator()<FrameAdapter>();
        case ControlKind::PictureBox:
            return visit.template operator()<PictureBoxAdapter>();
        case ControlKind::Image:
            return visit.template operator()<ImageAdapter>();
        case ControlKind::Line:
            return visit.template operator()<LineAdapter>();
        case ControlKind::DriveList:
            return visit.template operator()<DriveListAdapter>();
        case ControlKind::FolderList:
        case ControlKind::FileList:
            return visit.template operator()<FileListAdapter>();
        case ControlKind::ClipboardWatcher:
            break;
    }
    // Reached for the clipboard watcher: the empty Result is a null pointer for makeAdapter and an
    // empty span for showsProperty.
    return Result{};
}

}  // namespace

// The caller owns the adapter, while the widget is made as a child of the parent; the base class's
// destructor does not delete it.
std::unique_ptr<ControlAdapter> makeAdapter(FormLink& link, platform::Control& control,
                                            QWidget* parent) {
    return byKind(control, [&]<typename Adapter>() -> std::unique_ptr<ControlAdapter> {
        return std::make_unique<Adapter>(link, control, parent);
    });
}

bool showsProperty(const platform::Control& control, ControlProperty property) {
    // Turned away first, because the common properties, such as Rect, would otherwise count as
    // shown by a control that has no widget.
    if (control.kind() == ControlKind::ClipboardWatcher)
        return false;
    // The span views the class's static array, so it stays valid after byKind returns.
    const auto own = byKind(control, []<typename Adapter>() -> std::span<const ControlProperty> {
        return Adapter::kOwn;
    });
    // For a command button, Rect passes as common and Caption through kOwn, while List is in
    // neither and gives false.
    return isCommonProperty(property) || std::ranges::find(own, property) != own.end();
}

// The names are string literals, so callers may keep the pointers and must not free them. A value
// outside the enumerators gets the general name at the end.
const char* kindName(ControlKind kind) {
    switch (kind) {
        case ControlKind::Label:
            return "a label";
        case ControlKind::TextBox:
            return "a text box";
        case ControlKind::CheckBox:
            return "a check box";
        case ControlKind::OptionButton:
            return "an option button";
        case ControlKind::CommandButton:
            return "a command button";
        case ControlKind::Frame:
            return "a frame";
        case ControlKind::PictureBox:
            return "a picture box";
        case ControlKind::Image:
            return "an image";
        case ControlKind::Line:
            return "a line";
        case ControlKind::DriveList:
            return "a drive list";
        case ControlKind::FolderList:
            return "a folder list";
        case ControlKind::FileList:
            return "a file list";
        case ControlKind::ClipboardWatcher:
            return "a clipboard watcher";
    }
    return "a control";
}

// Each name repeats its enumerator's spelling, so a report can be searched for in the code.
const char* propertyName(ControlProperty property) {
    switch (property) {
        case ControlProperty::Rect:
            return "Rect";
        case ControlProperty::Visible:
            return "Visible";
        case ControlProperty::Enabled:
            return "Enabled";
        case ControlProperty::Caption:
            return "Caption";
        case ControlProperty::ForeColor:
            return "ForeColor";
        case ControlProperty::BackColor:
            return "BackColor";
        case ControlProperty::Font:
            return "Font";
        case ControlProperty::Value:
            return "Value";
        case ControlProperty::Picture:
            return "Picture";
        case ControlProperty::Stretch:
            return "Stretch";
        case ControlProperty::List:
            return "List";
        case ControlProperty::Selection:
            return "Selection";
        case ControlProperty::Border:
            return "Border";
        case ControlProperty::Alignment:
            return "Alignment";
        case ControlProperty::ReadOnly:
            return "ReadOnly";
        case ControlProperty::ScrollBars:
            return "ScrollBars";
        case ControlProperty::Default:
            return "Default";
        case ControlProperty::AutoSize:
            return "AutoSize";
        case ControlProperty::LineWidth:
            return "LineWidth";
        case ControlProperty::Cursor:
            return "Cursor";
    }
    return "property";
}

}  // namespace qtdesk
