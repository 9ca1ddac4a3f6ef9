#pragma once

#include <QMainWindow>
#include <QObject>
#include <QPointer>
#include <map>

#include "platform/form.h"

class QAction;
class QMenu;

namespace qtdesk {

class QtDesktop;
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
// the form is first shown, once its design-time properties are all set.
class FormHost : public QObject, public platform::FormObserver {
    Q_OBJECT

  public:
    FormHost(QtDesktop& desktop, platform::Form& form);
    ~FormHost() override;
    // The form is being destroyed: the host lets go of it and deletes itself later.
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

    QtDesktop& desktop_;
    platform::Form& form_;
    QPointer<FormWindow> window_;
    QWidget* client_ = nullptr;
    bool realized_ = false;
    bool updating_ = false;
    std::map<const platform::Control*, QWidget*> widgets_;
    std::map<QObject*, platform::Control*> controls_;
    std::map<const platform::MenuItem*, QAction*> actions_;
};

}  // namespace qtdesk
