#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/control.h"
#include "platform/dispatcher.h"
#include "platform/form_observer.h"
#include "platform/menu.h"
#include "platform/timer.h"

namespace platform {

class Desktop;
class Form;

enum class WindowState { Normal, Minimized, Maximized };
enum class BorderStyle { None, FixedSingle, Sizable, FixedDialog };

// Why a form is closing.
enum class CloseReason { User, Program, System };

// Whoever holds a form that may be unloaded (see Loaded): the form hands itself back when it
// unloads.
class FormOwner {
  public:
    virtual std::unique_ptr<Form> release() = 0;

  protected:
    ~FormOwner() = default;
    static void own(Form& form, FormOwner* owner);
};

// A window of a program: its properties, controls, menu bar and timers.
//
// Lifetime. A form is loaded when it is made. unload() may be called from anywhere: from a
// handler of the form itself (a click, a value change, a key, a mouse button, a tick), from
// inside a nested wait or a message box. It hides the window at once and detaches the form from
// the window system, its timers and the clipboard; from then on no event reaches the form and
// loaded() is false. A form held by a Loaded is destroyed only once the event being dispatched
// has returned (see Dispatcher), so code that was running on it when it unloaded returns into a
// live object. Every dispatch path checks loaded() after each handler it runs and stops there.
class Form {
  public:
    Form(Desktop& desktop, std::string name);
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    Desktop& desktop() const { return desktop_; }
    const std::string& name() const { return name_; }

    void unload();
    bool loaded() const { return loaded_; }
    // Opened by every path that delivers an event to this form.
    Dispatcher::Scope dispatchScope() const;

    // Building.
    Control& add(ControlSpec spec);
    MenuItem& addMenu(std::string name, std::string caption);
    Timer& addTimer(std::string name, int intervalMs, bool enabled);

    Control* find(const std::string& name, int index = -1) const;
    // Throws std::out_of_range for a name the form does not have.
    Control& control(const std::string& name, int index = -1) const;
    MenuItem* findMenu(const std::string& name) const;
    MenuItem& menu(const std::string& name) const;
    Timer& timer(const std::string& name) const;
    const std::vector<std::unique_ptr<Control>>& controls() const { return controls_; }
    const std::vector<std::unique_ptr<MenuItem>>& menuBar() const { return menus_; }

    const std::string& caption() const { return caption_; }
    void setCaption(std::string caption);
    // The place of the window's outer top-left corner on the screen, and the size of its inner
    // area below the menu bar, in which the controls are laid out.
    const RectTwips& rect() const { return rect_; }
    void setRect(const RectTwips& rect);
    void move(double left, double top);
    // The inner (client) area, as the window system last reported it.
    double clientWidth() const { return clientWidth_; }
    double clientHeight() const { return clientHeight_; }
    WindowState windowState() const { return windowState_; }
    void setWindowState(WindowState state);
    // A maximised window that asks for the whole screen, above panels and windows kept on top,
    // as a full-screen show needs.
    bool fullScreen() const { return fullScreen_; }
    void setFullScreen(bool fullScreen);
    bool visible() const { return visible_; }
    void show();
    void hide();
    std::optional<Rgb> backColor() const { return backColor_; }
    void setBackColor(std::optional<Rgb> colour);
    const Picture& picture() const { return picture_; }
    void setPicture(Picture picture);
    bool topmost() const { return topmost_; }
    void setTopmost(bool topmost);
    Control* focused() const { return focused_; }
    void repaint();

    // The window's frame and buttons.
    BorderStyle borderStyle() const { return borderStyle_; }
    void setBorderStyle(BorderStyle style);
    bool controlBox() const { return controlBox_; }
    void setControlBox(bool shown);
    bool minButton() const { return minButton_; }
    void setMinButton(bool shown);
    bool maxButton() const { return maxButton_; }
    void setMaxButton(bool shown);
    bool showInTaskbar() const { return showInTaskbar_; }
    void setShowInTaskbar(bool shown);
    // With key preview on, the form's key handlers see every key before the focused control.
    bool keyPreview() const { return keyPreview_; }
    void setKeyPreview(bool on) { keyPreview_ = on; }

    // Input from the window system (or a test).
    void clientResized(double width, double height);
    void userChangedState(WindowState state);
    // The user or the system asks the window to close; the program decides.
    void closeRequested(CloseReason reason);
    // A key for the form: with key preview the form sees it first, then the focused control;
    // Esc presses the cancel button. True when a handler took the key, so the widget must not.
    bool keyDown(int keyCode, int shift);
    bool keyUp(int keyCode, int shift);
    void doubleClick();
    void mouseUp(const MouseEvent& event);
    void focusMoved(Control* control);

    // Each takes one handler, connected where the program says who handles what.
    Event<> onResize;
    Event<CloseReason> onClose;
    Event<KeyEvent&> onKeyDown;
    Event<KeyEvent&> onKeyUp;
    Event<> onDblClick;
    Event<const MouseEvent&> onMouseUp;

    void setObserver(FormObserver* observer) { observer_ = observer; }
    FormObserver* observer() const { return observer_; }

    // Used by the controls and menus of this form.
    void controlChanged(Control& control, ControlProperty property);
    void menuChanged(MenuItem& item);
    void optionSelected(Control& option);

  private:
    friend class FormOwner;

    void changed(FormProperty property);
    void detach();

    Desktop& desktop_;
    std::string name_;
    FormOwner* owner_ = nullptr;
    bool loaded_ = true;
    FormObserver* observer_ = nullptr;
    std::vector<std::unique_ptr<Control>> controls_;
    std::vector<std::unique_ptr<MenuItem>> menus_;
    std::vector<std::unique_ptr<Timer>> timers_;
    std::string caption_;
    RectTwips rect_;
    double clientWidth_ = 0;
    double clientHeight_ = 0;
    WindowState windowState_ = WindowState::Normal;
    bool fullScreen_ = false;
    bool visible_ = false;
    std::optional<Rgb> backColor_;
    Picture picture_;
    bool topmost_ = false;
    Control* focused_ = nullptr;
    BorderStyle borderStyle_ = BorderStyle::Sizable;
    bool controlBox_ = true;
    bool minButton_ = true;
    bool maxButton_ = true;
    bool showInTaskbar_ = true;
    bool keyPreview_ = false;
};

}  // namespace platform
