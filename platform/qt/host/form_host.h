#pragma once

#include <QMainWindow>
#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>

#include "platform/form.h"
#include "platform/qt/host/form_link.h"

class QKeyEvent;

namespace platform {
class Screen;
}

namespace qtdesk {

class CloseRequestFilter;
class ControlAdapter;
class FormHost;
class FormMenuBar;
class PictureWidget;

// The top-level window of a form; the model decides what closing means.
class FormWindow : public QMainWindow {
    Q_OBJECT

  public:
    explicit FormWindow(FormHost& host);

  protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    QPointer<FormHost> host_;
};

// Renders one form as a window, its controls as widgets (one adapter each, see ControlAdapter)
// and its menus as a menu bar, and turns the user's input into model events. Widgets are made
// when the form is first shown. Every event goes to the model inside a dispatch scope of the
// form, and nothing more is done once the form is unloaded.
class FormHost : public QObject, public platform::FormObserver, public FormLink {
    Q_OBJECT

  public:
    FormHost(platform::Screen& screen, platform::Form& form, QObject* parent);
    ~FormHost() override;
    // The form was unloaded or is being destroyed: the window goes and every path back to the
    // model is cut. The widgets live until the host is deleted.
    void detach();

    platform::Form& form() const { return form_; }
    QWidget* window() const;
    // The inner area below the menu bar, in which the controls are laid out.
    QWidget* client() const;
    QWidget* widgetOf(const platform::Control& control) const;

    void controlAdded(platform::Control& control) override;
    void controlChanged(platform::Control& control, platform::ControlProperty property) override;
    void formChanged(platform::Form& form, platform::FormProperty property) override;
    void menuChanged(platform::MenuItem& item) override;
    void repaint(platform::Form& form) override;

    void deliver(const std::function<void()>& delivery) override;
    bool updating() const override { return updating_; }
    platform::Screen& screen() const override { return screen_; }

    // From the window.
    void closeRequested();
    void windowStateChanged();
    // A key for this form's window; true when the model took it.
    bool keyEvent(QKeyEvent& event);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void realize();
    void addWidget(platform::Control& control);
    // A write the kind does not show is said once per control and property, never dropped
    // unseen.
    void reportUnshown(const platform::Control& control, platform::ControlProperty property);
    bool fixedBorder() const;
    void applyFormGeometry();
    // Where a restored window goes: the form's rectangle as its outer frame, inside the work
    // area, in the coordinates QWidget::setGeometry takes.
    QRect restoredFrame() const;
    // A form without a size of its own (a full-screen one) has no place to be restored to.
    void placeBeforeMaximising();
    void putAtRestoredPlace();
    void correctRestoredPlace(int checks);
    bool hasOwnPlace() const;
    void applyWindowFlags();
    void applyVisibility();
    void applyBackColor();
    void applyFocus();
    QWidget* parentFor(const platform::Control& control) const;
    int px(double twips) const;
    int py(double twips) const;

    platform::Screen& screen_;
    platform::Form& form_;
    QPointer<FormWindow> window_;
    PictureWidget* client_ = nullptr;
    bool realized_ = false;
    bool detached_ = false;
    bool updating_ = false;
    // Set from a manager's restore until the window's next resize.
    bool restoring_ = false;
    // The size a restored window was last given for the form's place, and the manager's frame
    // it was reckoned with.
    QSize restoredSize_;
    QMargins restoredExtents_;
    // The form's rectangle as last given to the window.
    std::optional<platform::RectTwips> placed_;
    std::unique_ptr<FormMenuBar> menus_;
    std::unique_ptr<CloseRequestFilter> closeRequests_;
    std::map<const platform::Control*, std::unique_ptr<ControlAdapter>> adapters_;
    std::set<std::pair<const platform::Control*, platform::ControlProperty>> reported_;
};

}  // namespace qtdesk
