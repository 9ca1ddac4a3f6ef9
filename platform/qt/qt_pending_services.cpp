#include <QApplication>
#include <QImage>
#include <QProcess>
#include <QScreen>

#include "platform/qt/conversions.h"
#include "platform/qt/qt_desktop.h"

namespace qtdesk {

platform::PixelSize QtDesktop::screenPixels() {
    const QSize size = QGuiApplication::primaryScreen()->size();
    return {size.width(), size.height()};
}

double QtDesktop::twipsPerPixelX() {
    return platform::kTwipsPerInch / QGuiApplication::primaryScreen()->logicalDotsPerInchX();
}

double QtDesktop::twipsPerPixelY() {
    return platform::kTwipsPerInch / QGuiApplication::primaryScreen()->logicalDotsPerInchY();
}

bool QtDesktop::savePictureAsBmp(const platform::Picture& picture, const std::string& path) {
    return toImage(picture).save(qs(path), "BMP");
}

void QtDesktop::printerSetup() {}

bool QtDesktop::printForm(platform::Form&) {
    return false;
}

std::optional<int> QtDesktop::startProgram(const std::string& commandLine) {
    QStringList words = QProcess::splitCommand(qs(commandLine));
    if (words.isEmpty())
        return std::nullopt;
    const QString program = words.takeFirst();
    qint64 pid = 0;
    if (!QProcess::startDetached(program, words, {}, &pid))
        return std::nullopt;
    return static_cast<int>(pid);
}

bool QtDesktop::activateTask(int) {
    return true;
}

bool QtDesktop::sendKeys(const std::string&) {
    return false;
}

void QtDesktop::beep() {
    QApplication::beep();
}

}  // namespace qtdesk
