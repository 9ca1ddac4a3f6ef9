#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <memory>

#include "tests/e2e/support/desktop_test.h"
#include "tests/e2e/support/grabbit_menu.h"
#include "tests/e2e/support/x_session.h"

namespace e2e {

inline const QString kMarker =
    QStringLiteral("text ~~*~~*~~*~~*~~*~~* End of this document *~~*~~*~~*~~*~~*~~");

inline QImage pattern(int width, int height, int seed) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 5 + seed * 60) & 0xff, (y * 9) & 0xff, seed * 30));
    }
    return image;
}

// The real grabbit with a word processor named in its wordpath.txt.
class WordProcessorTest : public DesktopTest {
  protected:
    // Starts grabbit without the start-up help, with the values of line 3 (saving pictures and
    // capturing text unless told otherwise) and the word processor's command line in
    // wordpath.txt.
    QString start(const QString& textFile, const QString& wordProcessor,
                  const QByteArray& values = "0,1,0,0,1,1,1,1") {
        const QByteArray p = folder.path().toUtf8();
        folder.write(QStringLiteral("GRABBIT.sys"), "0\r\n");
        folder.write(QStringLiteral("GRABBIT.INI"),
                     p + "/screen\r\n" + textFile.toUtf8() + "\r\n" + values + "\r\n");
        folder.write(QStringLiteral("wordpath.txt"), "\"" + wordProcessor.toUtf8() + "\"\r\n");
        grabbit = folder.start(QStringLiteral("grabbit"));
        return waitForGrabbitWindow();
    }
    // Writes pictures of the series, each unlike the others.
    std::vector<QImage> writeSeries(std::initializer_list<int> numbers) const {
        std::vector<QImage> sources;
        for (int number : numbers) {
            sources.push_back(pattern(60 + number * 10, 40, number));
            EXPECT_TRUE(
                sources.back().save(folder.file(QStringLiteral("screen%1.BMP").arg(number))));
        }
        return sources;
    }

    std::unique_ptr<QProcess> grabbit;
};

}  // namespace e2e
