#pragma once

#include <QMainWindow>
#include <QObject>
#include <QPointer>
#include <map>

#include "platform/form.h"

class QAction;
class QMenu;

namespace platform {
class Screen;
}

namespace qtdesk {

class FormHost;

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

// Renders one form as widgets and turns the user's input into model events. Widgets are made when
// the form is first shown. Every event goes to the model inside a dispatch scope of the form, and
// nothing more is done once the form is unloaded.
class FormHost : public QObject, public platform::FormObserver {
    Q_OBJECT

  public:
    FormHost(platform::Screen& screen, platform::Form& form, QObject* parent);
    ~FormHost() override;
    // The form was unloaded or is being destroyed: the window goes and every path back to the
    // model is cut. The widgets live until the host is deleted.
    void detach();

    platform::Form& form() const { return form_; }
    QWidget* window() const;
    QWidget* client() const { return client_; }
    QWidget* widgetOf(const platform::Control& control) const;

    void controlAdded(platform::Control& control) override;
    void controlChanged(platform::Control& control, platform::ControlProperty property) override;
    void formChanged(platform::Form& form, platform::FormProperty property) override;
    void menuChanged(platform::MenuItem& item) override;
    void repaint(platform::Form& form) override;

    // From the window.
    void closeRequested();
    void windowStateChanged();
    // A key for this form's window; true when the model took it.
    bool keyEvent(QKeyEvent& event);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Input to one of the controls' widgets.
    void controlEvent(QObject* watched, QEvent* event);
    // Runs one delivery of an event to the model: inside a dispatch scope, and a failure in a
    // handler is reported on stderr and the event dropped, never thrown into Qt.
    template <typename Delivery>
    void deliver(Delivery&& delivery);
    void realize();
    void createWidget(platform::Control& control);
    void connectWidget(platform::Control& control, QWidget* widget);
    void applyAll(platform::Control& control);
    void apply(platform::Control& control, platform::ControlProperty property);
    void applyGeometry(platform::Control& control);
    void applyCaption(platform::Control& control);
    void applyFormGeometry();
    void applyWindowFlags();
    void applyVisibility();
    void buildMenu(QMenu* menu, platform::MenuItem& item);
    QWidget* parentFor(const platform::Control& control) const;
    platform::MouseEvent mouseEvent(const QMouseEvent& event) const;
    int px(double twips) const;
    int py(double twips) const;

    platform::Screen& screen_;
    platform::Form& form_;
    QPointer<FormWindow> window_;
    QWidget* client_ = nullptr;
    bool realized_ = false;
    bool detached_ = false;
    bool updating_ = false;
    std::map<const platform::Control*, QWidget*> widgets_;
    std::map<QObject*, platform::Control*> controls_;
    std::map<const platform::MenuItem*, QAction*> actions_;
};

}  // namespace qtdesk
