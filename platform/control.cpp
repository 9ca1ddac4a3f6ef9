/*
 * Keeps the properties of one control and turns input into calls of its handlers. A setter stores
 * the new value first and then reports the property through the form to its observer, so the
 * observer reads the new state. Text edits and list selections made by the user go through the
 * same setters as program code and so cause the same reports and handlers. Handlers run through
 * run or deliver, which refuse an unloaded form and hold a dispatch scope, because a handler may
 * unload the form that owns this control.
 */
#include "platform/control.h"

#include "platform/form.h"

namespace platform {

// Nothing is reported from here: Form::add announces the control once it is in the form's list.
Control::Control(Form& form, ControlSpec spec)
    : form_(form),
      kind_(spec.kind),
      name_(std::move(spec.name)),
      index_(spec.index),
      container_(spec.container),
      rect_(spec.rect),
      caption_(std::move(spec.caption)),
      multiLine_(spec.multiLine) {}

void Control::changed(ControlProperty property) {
    form_.controlChanged(*this, property);
}

// A missing handler counts as success on a loaded form. With a handler, the result tells whether
// the form is still loaded after it, so false can mean either that the handler never ran or that
// it unloaded the form.
bool Control::run(const Event<>& handler) {
    if (!form_.loaded())
        return false;
    if (!handler)
        return true;
    // Without the scope, a handler that unloads the form could destroy this control, and the
    // handler object with it, while the handler is still running.
    const auto scope = form_.dispatchScope();
    handler();
    // Read before the scope closes: closing it may destroy an unloaded form.
    return form_.loaded();
}

// The counterpart of run for handlers that take an event. Input is const MouseEvent for the mouse
// and plain KeyEvent for keys, so a key handler can set handled and the caller sees it.
template <typename Input>
void Control::deliver(const Event<Input&>& handler, Input& event) {
    if (!handler || !form_.loaded())
        return;
    const auto scope = form_.dispatchScope();
    handler(event);
}

void Control::setRect(const RectTwips& rect) {
    if (rect == rect_)
        return;
    rect_ = rect;
    changed(ControlProperty::Rect);
}

void Control::move(double left, double top, double width, double height) {
    setRect({left, top, width, height});
}

void Control::setVisible(bool visible) {
    if (visible == visible_)
        return;
    visible_ = visible;
    changed(ControlProperty::Visible);
}

void Control::setEnabled(bool enabled) {
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    changed(ControlProperty::Enabled);
}

void Control::setCaption(std::string caption) {
    if (caption == caption_)
        return;
    caption_ = std::move(caption);
    // Cleared before the report and the handler, so both see the new text unselected. Setting an
    // equal text returns earlier and leaves the selection alone.
    textSelected_ = false;
    changed(ControlProperty::Caption);
    // Program changes run the change handler too, not just typing. A handler that sets the same
    // text again ends at the comparison above instead of recursing.
    if (kind_ == ControlKind::TextBox)
        run(onChange);
}

void Control::setForeColor(std::optional<Rgb> colour) {
    if (colour == foreColor_)
        return;
    foreColor_ = colour;
    changed(ControlProperty::ForeColor);
}

void Control::setBackColor(std::optional<Rgb> colour) {
    if (colour == backColor_)
        return;
    backColor_ = colour;
    changed(ControlProperty::BackColor);
}

void Control::setFont(Font font) {
    if (font == font_)
        return;
    font_ = std::move(font);
    changed(ControlProperty::Font);
}

void Control::setBorder(bool border) {
    if (border == border_)
        return;
    border_ = border;
    changed(ControlProperty::Border);
}

void Control::setAlignment(Alignment alignment) {
    if (alignment == alignment_)
        return;
    alignment_ = alignment;
    changed(ControlProperty::Alignment);
}

void Control::setScrollBars(ScrollBars bars) {
    if (bars == scrollBars_)
        return;
    scrollBars_ = bars;
    changed(ControlProperty::ScrollBars);
}

void Control::setReadOnly(bool readOnly) {
    if (readOnly == readOnly_)
        return;
    readOnly_ = readOnly;
    changed(ControlProperty::ReadOnly);
}

void Control::setDefault(bool isDefault) {
    if (isDefault == isDefault_)
        return;
    isDefault_ = isDefault;
    changed(ControlProperty::Default);
}

void Control::setAutoSize(bool autoSize) {
    if (autoSize == autoSize_)
        return;
    autoSize_ = autoSize;
    // The size is settled before AutoSize is reported, so an observer may get Rect first and then
    // AutoSize.
    sizeToPicture();
    changed(ControlProperty::AutoSize);
}

void Control::setLineWidth(int width) {
    if (width == lineWidth_)
        return;
    lineWidth_ = width;
    changed(ControlProperty::LineWidth);
}

void Control::setCursorName(std::string name) {
    if (name == cursorName_)
        return;
    cursorName_ = std::move(name);
    changed(ControlProperty::Cursor);
}

void Control::setValue(int value) {
    // Keeps the form and this control alive over the whole method, including the steps between the
    // nested calls.
    const auto scope = form_.dispatchScope();
    if (kind_ == ControlKind::OptionButton) {
        if (value != 0) {
            // Selecting always runs the click, as a click on the button does.
            form_.optionSelected(*this);
            if (value_ != 1) {
                value_ = 1;
                changed(ControlProperty::Value);
            }
            // Runs even if the option was selected already: setValue(1) on an option whose value
            // is 1 reports no Value change but still runs the click.
            run(onClick);
        } else if (value_ != 0) {
            // Deselecting only reports. Form::optionSelected relies on this: clearing the other
            // options of a group runs no click handlers and does not call back into the group.
            value_ = 0;
            changed(ControlProperty::Value);
        }
        return;
    }
    if (value == value_)
        return;
    value_ = value;
    changed(ControlProperty::Value);
    if (kind_ == ControlKind::CheckBox)
        run(onClick);
}

void Control::setPicture(Picture picture) {
    // Pictures are not compared, so setting the same one again sizes and reports again.
    picture_ = std::move(picture);
    sizeToPicture();
    changed(ControlProperty::Picture);
}

void Control::setStretch(bool stretch) {
    if (stretch == stretch_)
        return;
    stretch_ = stretch;
    sizeToPicture();
    changed(ControlProperty::Stretch);
}

void Control::sizeToPicture() {
    // Picture boxes that size themselves, and images that do not stretch, take the picture's
    // natural size.
    const bool sizes = (kind_ == ControlKind::PictureBox && autoSize_) ||
                       (kind_ == ControlKind::Image && !stretch_);
    // Without a picture the control keeps its present size; clearing a picture does not shrink it.
    if (!sizes || !picture_)
        return;
    // Only the size changes, left and top stay. A picture of 1500 by 900 twips in a control at
    // (100, 200) gives the rectangle (100, 200, 1500, 900).
    rect_.width = picture_->widthTwips;
    rect_.height = picture_->heightTwips;
    changed(ControlProperty::Rect);
}

void Control::setEntries(std::vector<std::string> entries) {
    entries_ = std::move(entries);
    // An index into the old entries means nothing in the new ones. The selection is dropped
    // without running the click handler.
    listIndex_ = -1;
    changed(ControlProperty::List);
}

void Control::setListIndex(int index) {
    // An index outside the list means no selection: with three entries, 0 to 2 are kept and 3
    // becomes -1. The comparison below comes after this, so an invalid index on an unselected list
    // does nothing.
    if (index < -1 || index >= static_cast<int>(entries_.size()))
        index = -1;
    if (index == listIndex_)
        return;
    listIndex_ = index;
    changed(ControlProperty::Selection);
    // Runs for a selection made by the program as well, and also when the selection is cleared to
    // -1.
    run(onClick);
}

void Control::click() {
    if (!enabled_ || !form_.loaded())
        return;
    switch (kind_) {
        case ControlKind::CheckBox:
            // Any value other than 1 turns into 1. The click handler is run by setValue, so
            // running it here too would call it twice.
            setValue(value_ == 1 ? 0 : 1);
            break;
        case ControlKind::OptionButton:
            setValue(1);
            break;
        default:
            run(onClick);
    }
}

void Control::doubleClick() {
    if (enabled_)
        run(onDblClick);
}

void Control::mouseDown(const MouseEvent& event) {
    if (enabled_)
        deliver(onMouseDown, event);
}

void Control::mouseUp(const MouseEvent& event) {
    if (enabled_)
        deliver(onMouseUp, event);
}

void Control::mouseMove(const MouseEvent& event) {
    if (enabled_)
        deliver(onMouseMove, event);
}

void Control::keyDown(KeyEvent& event) {
    deliver(onKeyDown, event);
}

void Control::keyUp(KeyEvent& event) {
    deliver(onKeyUp, event);
}

void Control::gotFocus() {
    run(onGotFocus);
}

void Control::lostFocus() {
    run(onLostFocus);
}

void Control::selectAllText() {
    textSelected_ = true;
    changed(ControlProperty::Selection);
}

// The form owns the focus; it records the move and calls lostFocus and gotFocus on the two
// controls.
void Control::setFocus() {
    form_.focusMoved(this);
}

// run alone would only hold back the handler; the check here also keeps a late edit from changing
// the text of an unloaded form.
void Control::userEdited(std::string text) {
    if (form_.loaded())
        setCaption(std::move(text));
}

void Control::userSelected(int index) {
    if (form_.loaded())
        setListIndex(index);
}

void Control::clipboardChanged() {
    run(onChange);
}

std::string displayedCaption(const std::string& caption) {
    std::string shown;
    shown.reserve(caption.size());
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&') {
            // A pair is consumed together, so its second "&" is not taken for a new mark: "&File"
            // gives "File", "A && B" gives "A & B", and "&&&x" gives "&x". A single "&" at the end
            // is dropped.
            if (i + 1 < caption.size() && caption[i + 1] == '&') {
                shown += '&';
                ++i;
            }
            continue;
        }
        shown += caption[i];
    }
    return shown;
}

}  // namespace platform
