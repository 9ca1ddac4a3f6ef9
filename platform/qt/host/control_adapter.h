#pragma once

#include <QObject>
#include <QPalette>
#include <functional>
#include <span>
#include <vector>

#include "platform/control.h"

class QMouseEvent;
class QWidget;

namespace qtdesk {

class FormLink;

// The properties every kind of control shows on its widget: place, visibility, enabled state,
// colours, font and mouse pointer.
bool isCommonProperty(platform::ControlProperty property);

// One control's widget and the bridge between the two. The adapter makes the widget, shows the
// model's properties on it whenever they change and turns the user's input on it into the
// model's events, always through the link's deliver. Each kind names the properties of its own
// that it shows (its kOwn list, in the order they are first applied); the host reports a write
// of any other property instead of dropping it unseen.
class ControlAdapter : public QObject {
  public:
    ~ControlAdapter() override;

    platform::Control& control() const { return control_; }
    QWidget* widget() const { return widget_; }
    // Shows the model's value of a property this kind shows.
    void apply(platform::ControlProperty property);
    // Shows every property this kind shows, as the widget first appears.
    void applyAll();
    // The event being handled may have unloaded the form: every path from the widgets back to
    // the model is cut here, and the widgets stay until the host goes.
    void detach();

  protected:
    ControlAdapter(FormLink& link, platform::Control& control, QWidget* widget,
                   std::span<const platform::ControlProperty> own);

    // Shows one of the kind's own properties.
    virtual void applyOwn(platform::ControlProperty property) = 0;
    // Places the widget at the control's rectangle.
    virtual void place();
    virtual void applyColours();
    // The control's back colour where it has one, in the roles that widgets fill with.
    QPalette backPalette() const;
    // Labels, pictures and frames have no click of their own: a left button released over them
    // is their click.
    virtual bool clicksOnRelease() const { return false; }
    // A mouse button went down on the widget.
    virtual void pressed(const QMouseEvent& event);
    // Input that reaches the widget through another widget too (a scroll area's viewport).
    void watch(QWidget* widget);
    // Input from one of the widget's signals, unless the signal echoes the host's own update.
    void input(const std::function<void()>& delivery);

    FormLink& link() const { return link_; }
    int px(double twips) const;
    int py(double twips) const;
    platform::MouseEvent mouseEvent(const QMouseEvent& event) const;
    // Hands the widget's input to the model; true when the widget is to see no more of it.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void released(const QWidget& watched, const QMouseEvent& event);
    void applyFont();
    void applyCursor();

    FormLink& link_;
    platform::Control& control_;
    QWidget* widget_;
    std::span<const platform::ControlProperty> own_;
    std::vector<QWidget*> watched_;
    bool detached_ = false;
};

}  // namespace qtdesk
