#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/event.h"
#include "platform/events.h"
#include "platform/form_observer.h"
#include "platform/geometry.h"
#include "platform/picture.h"

namespace platform {

class Form;

enum class ControlKind {
    Label,
    TextBox,
    CheckBox,
    OptionButton,
    CommandButton,
    Frame,
    PictureBox,
    Image,
    Line,
    DriveList,
    FolderList,
    FileList,
    ClipboardWatcher,
};

enum class Alignment { Left, Right, Center };
enum class ScrollBars { None, Horizontal, Vertical, Both };

struct Font {
    std::string family;  // empty: the desktop's sans-serif font
    double points = 8;
    bool bold = false;
    friend bool operator==(const Font&, const Font&) = default;
};

// What a control is when it is made; everything else is set afterwards.
struct ControlSpec {
    ControlKind kind = ControlKind::Label;
    std::string name;
    int index = -1;  // member of a control array when >= 0
    RectTwips rect;
    std::string caption;
    Control* container = nullptr;  // a frame, or nullptr for the form itself
    // A text box of several lines is another widget than a one-line box: fixed when it is made.
    bool multiLine = false;
};

// One control of a form. Every kind keeps the same set of properties; each kind uses the ones
// that mean something for it, and every change of what the control shows is reported to the
// form's observer whenever it is made. The lists' path and pattern and the cancel mark show
// nothing: they are the model's own, and setting them reports nothing. Setting a check box's value
// or selecting an option button runs its click handling as a user's click would. No handler runs
// once the form is unloaded, and a dispatch path that ran a handler which unloaded the form stops
// there (see Form).
class Control {
  public:
    Control(Form& form, ControlSpec spec);
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    Form& form() const { return form_; }
    ControlKind kind() const { return kind_; }
    const std::string& name() const { return name_; }
    int index() const { return index_; }
    Control* container() const { return container_; }

    const RectTwips& rect() const { return rect_; }
    void setRect(const RectTwips& rect);
    void move(double left, double top, double width, double height);
    bool visible() const { return visible_; }
    void setVisible(bool visible);
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);

    // The caption of labels, buttons, frames, check boxes and options; the text of text boxes.
    const std::string& caption() const { return caption_; }
    void setCaption(std::string caption);
    const std::string& text() const { return caption_; }
    void setText(std::string text) { setCaption(std::move(text)); }

    std::optional<Rgb> foreColor() const { return foreColor_; }
    void setForeColor(std::optional<Rgb> colour);
    std::optional<Rgb> backColor() const { return backColor_; }
    void setBackColor(std::optional<Rgb> colour);
    const Font& font() const { return font_; }
    void setFont(Font font);

    bool border() const { return border_; }
    void setBorder(bool border);
    Alignment alignment() const { return alignment_; }
    void setAlignment(Alignment alignment);
    bool multiLine() const { return multiLine_; }
    ScrollBars scrollBars() const { return scrollBars_; }
    void setScrollBars(ScrollBars bars);
    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool readOnly);
    // The default button (Enter) and the cancel button (Esc) of the form.
    bool isDefault() const { return isDefault_; }
    void setDefault(bool isDefault);
    bool isCancel() const { return isCancel_; }
    void setCancel(bool isCancel) { isCancel_ = isCancel; }
    // Picture boxes take their picture's size; labels their caption's.
    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool autoSize);
    int lineWidth() const { return lineWidth_; }
    void setLineWidth(int width);
    // A custom mouse pointer, by name; empty for the usual arrow.
    const std::string& cursorName() const { return cursorName_; }
    void setCursorName(std::string name);

    // Text box: all of its text is selected, so that what the user types next replaces it. A
    // change of the text ends the selection.
    bool textSelected() const { return textSelected_; }
    void selectAllText();

    // Check box: 0 or 1. Option button: 1 while selected.
    int value() const { return value_; }
    void setValue(int value);

    const Picture& picture() const { return picture_; }
    void setPicture(Picture picture);
    // Image: stretch the picture to the control instead of sizing the control to the picture.
    bool stretch() const { return stretch_; }
    void setStretch(bool stretch);

    // Drive, folder and file lists.
    const std::vector<std::string>& entries() const { return entries_; }
    void setEntries(std::vector<std::string> entries);
    int listIndex() const { return listIndex_; }
    void setListIndex(int index);
    // The folder a folder or file list shows, and the file list's patterns ("*.bmp;*.wmf").
    const std::string& path() const { return path_; }
    void setPath(std::string path) { path_ = std::move(path); }
    const std::string& pattern() const { return pattern_; }
    void setPattern(std::string pattern) { pattern_ = std::move(pattern); }

    // Input, from the user through the host or from tests.
    void click();
    void doubleClick();
    void mouseDown(const MouseEvent& event);
    void mouseUp(const MouseEvent& event);
    void mouseMove(const MouseEvent& event);
    void keyDown(KeyEvent& event);
    void keyUp(KeyEvent& event);
    void gotFocus();
    void lostFocus();
    void setFocus();
    // The user changed the text or the selection in the widget.
    void userEdited(std::string text);
    void userSelected(int index);
    // The clipboard changed (clipboard watcher).
    void clipboardChanged();

    // Each takes one handler, connected where the program says who handles what.
    Event<> onClick;
    Event<> onDblClick;
    Event<> onChange;
    Event<> onGotFocus;
    Event<> onLostFocus;
    Event<const MouseEvent&> onMouseDown;
    Event<const MouseEvent&> onMouseUp;
    Event<const MouseEvent&> onMouseMove;
    Event<KeyEvent&> onKeyDown;
    Event<KeyEvent&> onKeyUp;

  private:
    void changed(ControlProperty property);
    void sizeToPicture();
    // Runs a handler unless the form is unloaded; false when the form is unloaded afterwards.
    bool run(const Event<>& handler);
    template <typename Input>
    void deliver(const Event<Input&>& handler, Input& event);

    Form& form_;
    ControlKind kind_;
    std::string name_;
    int index_;
    Control* container_;
    RectTwips rect_;
    bool visible_ = true;
    bool enabled_ = true;
    std::string caption_;
    std::optional<Rgb> foreColor_;
    std::optional<Rgb> backColor_;
    Font font_;
    int value_ = 0;
    bool textSelected_ = false;
    Picture picture_;
    bool stretch_ = false;
    std::vector<std::string> entries_;
    int listIndex_ = -1;
    std::string path_;
    std::string pattern_;
    bool border_ = false;
    Alignment alignment_ = Alignment::Left;
    bool multiLine_ = false;
    ScrollBars scrollBars_ = ScrollBars::None;
    bool readOnly_ = false;
    bool isDefault_ = false;
    bool isCancel_ = false;
    bool autoSize_ = false;
    int lineWidth_ = 1;
    std::string cursorName_;
};

// The text of a caption as it shows: "&" marks the access key and is dropped, "&&" shows one.
std::string displayedCaption(const std::string& caption);

}  // namespace platform
