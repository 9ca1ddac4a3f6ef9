#include "platform/qt/qt_desktop.h"

#include <QApplication>
#include <QDateTime>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLocale>
#include <QPrinter>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "platform/form.h"
#include "platform/qt/clipboard_watch.h"
#include "platform/qt/conversions.h"
#include "platform/qt/form_host.h"
#include "platform/qt/help_viewer.h"
#include "platform/qt/single_instance.h"

namespace qtdesk {

namespace {

// Sends every key to the model of the form whose window has it, before the focused widget
// sees it: the form's key preview and its cancel button live in the model.
class KeyRouter : public QObject {
  public:
    explicit KeyRouter(std::map<platform::Form*, std::unique_ptr<FormHost>>& hosts)
        : hosts_(hosts) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget)
            return false;
        // A key travels up from the focus widget to its parents; route it once, at its first
        // receiver.
        QWidget* first = QApplication::focusWidget();
        if (first ? widget != first : !widget->isWindow())
            return false;
        for (auto& [form, host] : hosts_) {
            if (host->window() == widget->window()) {
                return host->keyEvent(*static_cast<QKeyEvent*>(event));
            }
        }
        return false;
    }

  private:
    std::map<platform::Form*, std::unique_ptr<FormHost>>& hosts_;
};

}  // namespace

QtDesktop::QtDesktop(QApplication& app)
    : app_(app),
      clipboard_(std::make_unique<ClipboardWatch>()),
      help_(std::make_unique<HelpViewer>()),
      instance_(std::make_unique<SingleInstance>()) {
    clock_.start();
    keyRouter_ = std::make_unique<KeyRouter>(hosts_);
    app_.installEventFilter(keyRouter_.get());
    app_.setQuitOnLastWindowClosed(false);
}

QtDesktop::~QtDesktop() {
    app_.removeEventFilter(keyRouter_.get());
    for (auto& [timer, qtimer] : timers_)
        delete qtimer;
}

int QtDesktop::exec() {
    if (quit_)
        return 0;
    return app_.exec();
}

QWidget* QtDesktop::widgetOf(platform::Form& form) const {
    const auto it = hosts_.find(&form);
    return it == hosts_.end() ? nullptr : it->second->window();
}

void QtDesktop::formCreated(platform::Form& form) {
    hosts_[&form] = std::make_unique<FormHost>(*this, form);
}

void QtDesktop::formDestroyed(platform::Form& form) {
    const auto it = hosts_.find(&form);
    if (it == hosts_.end())
        return;
    it->second.release()->detach();
    hosts_.erase(it);
}

void QtDesktop::timerChanged(platform::Timer& timer) {
    QTimer*& qtimer = timers_[&timer];
    if (!qtimer) {
        qtimer = new QTimer();
        platform::Timer* model = &timer;
        connect(qtimer, &QTimer::timeout, this, [model] { model->tick(); });
    }
    qtimer->stop();
    if (timer.ticking())
        qtimer->start(timer.interval());
}

void QtDesktop::timerDestroyed(platform::Timer& timer) {
    const auto it = timers_.find(&timer);
    if (it == timers_.end())
        return;
    it->second->stop();
    it->second->deleteLater();
    timers_.erase(it);
}

void QtDesktop::watchClipboard(platform::Control& watcher) {
    clipboard_->add(watcher);
}

void QtDesktop::unwatchClipboard(platform::Control& watcher) {
    clipboard_->remove(watcher);
}

void QtDesktop::showHelp(const std::string& file, int, const std::string& keyword) {
    help_->show(qs(file), qs(keyword));
}

std::string QtDesktop::generalDateNow() {
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale locale = QLocale::system();
    return ss(locale.toString(now.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
              locale.toString(now.time(), QLocale::LongFormat));
}

double QtDesktop::elapsedSeconds() {
    return clock_.nsecsElapsed() / 1e9;
}

void QtDesktop::wait(double seconds) {
    const double end = elapsedSeconds() + seconds;
    while (!quit_) {
        const double left = end - elapsedSeconds();
        if (left <= 0)
            break;
        QEventLoop loop;
        QTimer::singleShot(static_cast<int>(left * 1000) + 1, &loop, &QEventLoop::quit);
        loop.exec();
    }
}

void QtDesktop::processEvents() {
    QCoreApplication::processEvents();
}

std::string QtDesktop::executableFolder() {
    return ss(QCoreApplication::applicationDirPath());
}

bool QtDesktop::previousInstance(const std::string& programName) {
    return !instance_->claim(qs(programName));
}

void QtDesktop::endProgram() {
    std::fflush(nullptr);
    std::_Exit(0);
}

void QtDesktop::quit() {
    quit_ = true;
    app_.quit();
}

}  // namespace qtdesk
