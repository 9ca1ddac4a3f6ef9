#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/control.h"
#include "platform/form_observer.h"
#include "platform/menu.h"
#include "platform/timer.h"

namespace platform {

class Desktop;

enum class WindowState { Normal, Minimized, Maximized };
enum class BorderStyle { None, FixedSingle, Sizable, FixedDialog };

// Why a form is closing.
enum class CloseReason { User, Program, System };

// A window of a program: its properties, controls, menu bar and timers. A form is created when the
// program loads it and destroyed when it unloads it; it may be created again later.
class Form {
  public:
    Form(Desktop& desktop, std::string name);
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    Desktop& desktop() const { return desktop_; }
    const std::string& name() const { return name_; }

    // Building; done once, before the form is first shown.
    Control& add(ControlSpec spec);
    MenuItem& addMenu(std::string name, std::string caption);
    Timer& addTimer(std::string name, int intervalMs, bool enabled);

    Control* find(const std::string& name, int index = -1) const;
    Control& control(const std::string& name, int index = -1) const;
    MenuItem* findMenu(const std::string& name) const;
    MenuItem& menu(const std::string& name) const;
    Timer& timer(const std::string& name) const;
    const std::vector<std::unique_ptr<Control>>& controls() const { return controls_; }
    const std::vector<std::unique_ptr<MenuItem>>& menuBar() const { return menus_; }

    const std::string& caption() const { return caption_; }
    void setCaption(std::string caption);
    // Outer place and size on the screen.
    const RectTwips& rect() const { return rect_; }
    void setRect(const RectTwips& rect);
    void move(double left, double top);
    // The inner (client) area, as the host last reported it.
    double clientWidth() const { return clientWidth_; }
    double clientHeight() const { return clientHeight_; }
    WindowState windowState() const { return windowState_; }
    void setWindowState(WindowState state);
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

    // Style fixed at design time.
    BorderStyle borderStyle = BorderStyle::Sizable;
    bool controlBox = true;
    bool minButton = true;
    bool maxButton = true;
    bool showInTaskbar = true;
    bool keyPreview = false;
    // The cancel button (Esc) and the default button (Enter) are marked on the controls.

    // Input from the host.
    void clientResized(double width, double height);
    void userChangedState(WindowState state);
    void userMoved(const RectTwips& rect);
    // The user or the system asks the window to close; the program decides.
    void closeRequested(CloseReason reason);
    // A key for the form: with key preview the form sees it first, then the focused control;
    // Esc presses the cancel button. True when a handler took the key, so the widget must not.
    bool keyDown(int keyCode, int shift);
    bool keyUp(int keyCode, int shift);
    void doubleClick();
    void mouseUp(const MouseEvent& event);
    void focusMoved(Control* control);

    std::function<void()> onResize;
    std::function<void(CloseReason)> onClose;
    std::function<void(KeyEvent&)> onKeyDown;
    std::function<void(KeyEvent&)> onKeyUp;
    std::function<void()> onDblClick;
    std::function<void(const MouseEvent&)> onMouseUp;

    void setObserver(FormObserver* observer) { observer_ = observer; }
    FormObserver* observer() const { return observer_; }

    // Used by the controls of this form.
    void controlChanged(Control& control, ControlProperty property);
    void menuChanged(MenuItem& item);
    void optionSelected(Control& option);

  private:
    void changed(FormProperty property);

    Desktop& desktop_;
    std::string name_;
    FormObserver* observer_ = nullptr;
    std::vector<std::unique_ptr<Control>> controls_;
    std::vector<std::unique_ptr<MenuItem>> menus_;
    std::vector<std::unique_ptr<Timer>> timers_;
    std::string caption_;
    RectTwips rect_;
    double clientWidth_ = 0;
    double clientHeight_ = 0;
    WindowState windowState_ = WindowState::Normal;
    bool visible_ = false;
    std::optional<Rgb> backColor_;
    Picture picture_;
    bool topmost_ = false;
    Control* focused_ = nullptr;
};

}  // namespace platform
