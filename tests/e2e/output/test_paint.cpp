// A stand-in paint program for the hand-off tests: one window; Ctrl+V saves the clipboard's
// picture to the file named on the command line and quits.
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QKeyEvent>
#include <QWidget>

namespace {

class PaintWindow : public QWidget {
  public:
    explicit PaintWindow(QString target) : target_(std::move(target)) {
        setWindowTitle(QStringLiteral("test paint"));
        resize(200, 150);
    }

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->matches(QKeySequence::Paste)) {
            const QImage image = QApplication::clipboard()->image();
            const bool saved = !image.isNull() && image.save(target_, "PNG");
            QApplication::exit(saved ? 0 : 1);
            return;
        }
        QWidget::keyPressEvent(event);
    }

  private:
    QString target_;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2)
        return 2;
    PaintWindow window(QString::fromLocal8Bit(argv[1]));
    window.show();
    return QApplication::exec();
}
