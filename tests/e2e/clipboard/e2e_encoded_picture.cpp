// A picture the program offers on the real clipboard, pasted by another program (xclip) while
// its PNG is still being encoded: the paste gets the whole picture, and so does a paste as BMP.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>

#include "platform/qt/encoded_picture.h"
#include "tests/e2e/support/x_session.h"

namespace {

using namespace e2e;

// Noise encodes slowly: a paste asked for at once arrives while the encoding runs.
QImage noise(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<quint32*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = 0xff000000u | (random.generate() & 0xffffffu);
    }
    return image;
}

// Pastes through xclip while this program's event loop runs, as it does in the programs.
QByteArray paste(const QString& target) {
    QProcess xclip;
    xclip.start(QStringLiteral("xclip"), {QStringLiteral("-selection"), QStringLiteral("clipboard"),
                                          QStringLiteral("-t"), target, QStringLiteral("-o")});
    QElapsedTimer clock;
    clock.start();
    while (!xclip.waitForFinished(10) && clock.elapsed() < 60000)
        QCoreApplication::processEvents();
    return xclip.readAllStandardOutput();
}

TEST(EncodedPictureTest, APasteDuringTheEncodingGetsTheWholePicture) {
    XSession session;
    guiApplication();
    const QImage picture = noise(3000, 2000);
    QGuiApplication::clipboard()->setMimeData(new qtdesk::EncodedPicture(picture));
    const QImage png = QImage::fromData(paste(QStringLiteral("image/png")), "PNG");
    EXPECT_EQ(png.convertToFormat(QImage::Format_RGB32), picture);
    const QImage bmp = QImage::fromData(paste(QStringLiteral("image/bmp")), "BMP");
    EXPECT_EQ(bmp.convertToFormat(QImage::Format_RGB32), picture);
}

}  // namespace
