// A stand-in word processor for the hand-off tests: a window with a File menu whose Open item
// (access key O) asks for a path, and a document area that takes pastes. Every path confirmed
// in the Open dialog and every paste goes as one line into the log named on the command line:
// "open PATH", "text TEXT" (CR and LF written as \r and \n), or "picture N" with the picture
// saved as pasted-N.png beside the log. The end marker completes the document: the program
// quits after it.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QVBoxLayout>

namespace {

class Log {
  public:
    explicit Log(QString path) : path_(std::move(path)) {}

    void add(const QString& line) const {
        QFile file(path_);
        if (file.open(QIODevice::Append))
            file.write(line.toUtf8() + '\n');
    }
    QString besideIt(const QString& name) const {
        return QFileInfo(path_).absolutePath() + QLatin1Char('/') + name;
    }

  private:
    QString path_;
};

class Document : public QWidget {
  public:
    explicit Document(const Log& log) : log_(log) { setFocusPolicy(Qt::StrongFocus); }

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (!event->matches(QKeySequence::Paste)) {
            QWidget::keyPressEvent(event);
            return;
        }
        const QMimeData* data = QApplication::clipboard()->mimeData();
        if (data && data->hasImage()) {
            const QString name = QStringLiteral("pasted-%1.png").arg(++pictures_);
            QApplication::clipboard()->image().save(log_.besideIt(name), "PNG");
            log_.add(QStringLiteral("picture %1").arg(pictures_));
        } else {
            QString text = QApplication::clipboard()->text();
            text.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
            text.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
            log_.add(QStringLiteral("text ") + text);
            if (text.contains(QStringLiteral(" End of this document ")))
                QApplication::quit();
        }
    }

  private:
    const Log& log_;
    int pictures_ = 0;
};

class WriterWindow : public QMainWindow {
  public:
    explicit WriterWindow(const Log& log) : log_(log), document_(new Document(log)) {
        setWindowTitle(QStringLiteral("test writer"));
        resize(400, 300);
        setCentralWidget(document_);
        QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
        QAction* open = file->addAction(QStringLiteral("&Open..."));
        connect(open, &QAction::triggered, this, &WriterWindow::openFile);
        document_->setFocus();
    }

  private:
    void openFile() {
        QDialog dialog(this);
        dialog.setWindowTitle(QStringLiteral("Open"));
        auto* path = new QLineEdit(&dialog);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Open | QDialogButtonBox::Cancel);
        connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(path);
        layout->addWidget(buttons);
        path->setFocus();
        if (dialog.exec() == QDialog::Accepted)
            log_.add(QStringLiteral("open ") + path->text());
    }

    const Log& log_;
    Document* document_;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2)
        return 2;
    const Log log(QString::fromLocal8Bit(argv[1]));
    WriterWindow window(log);
    window.show();
    return QApplication::exec();
}
