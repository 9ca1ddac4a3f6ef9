#include <gtest/gtest.h>

#include <QColorSpace>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>
#include <cstdint>

#include "platform/qt/png/png_reader.h"
#include "platform/qt/png/png_writer.h"

namespace {

// A well-mixed hash of a place, for pictures that do not compress.
std::uint32_t hashOf(int x, int y) {
    std::uint32_t h =
        static_cast<std::uint32_t>(x) * 0x9e3779b1u ^ static_cast<std::uint32_t>(y) * 0x85ebca77u;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    return h ^ h >> 13;
}

QImage picture(int width, int height, QImage::Format format, std::uint32_t (*colour)(int, int)) {
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, colour(x, y));
    }
    return image.convertToFormat(format);
}

std::uint32_t shades(int x, int y) {
    return 0xff000000u | static_cast<std::uint32_t>((x * 5) & 0xff) << 16 |
           static_cast<std::uint32_t>((y * 3) & 0xff) << 8 | static_cast<std::uint32_t>(x ^ y);
}
std::uint32_t noise(int x, int y) {
    return 0xff000000u | hashOf(x, y);
}
std::uint32_t seeThrough(int x, int y) {
    return (hashOf(x, y) & 0xff000000u) | (shades(x, y) & 0xffffff);
}

// ImageMagick's command, or empty when neither of its names is installed.
QString imageMagick() {
    for (const char* name : {"magick", "convert"}) {
        const QString found = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!found.isEmpty())
            return found;
    }
    return {};
}

QByteArray runImageMagick(const QStringList& arguments) {
    QProcess process;
    process.start(imageMagick(), arguments);
    process.waitForFinished(60000);
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return process.readAllStandardOutput();
}

// The image as ImageMagick reads the PNG file: its pixels, 8 bits a channel, in RGBA order.
QImage readByImageMagick(const QString& file, QSize size) {
    const QByteArray rgba = runImageMagick(
        {file, QStringLiteral("-depth"), QStringLiteral("8"), QStringLiteral("rgba:-")});
    if (rgba.size() != qsizetype{size.width()} * size.height() * 4)
        return {};
    return QImage(reinterpret_cast<const uchar*>(rgba.constData()), size.width(), size.height(),
                  size.width() * 4, QImage::Format_RGBA8888)
        .convertToFormat(QImage::Format_ARGB32);
}

// The pixels alone, in that format: the colour space another program's file declares is left
// out of the comparison.
QImage pixelsOf(const QImage& image, QImage::Format format) {
    QImage pixels = image.convertToFormat(format);
    pixels.setColorSpace(QColorSpace());
    return pixels;
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

TEST(Png, APngWrittenHereReadsBackEqualByQtAndByImageMagick) {
    ASSERT_FALSE(imageMagick().isEmpty()) << "ImageMagick is not installed";
    QTemporaryDir folder;
    const struct {
        const char* what;
        QImage image;
    } cases[] = {
        {"opaque shades", picture(157, 90, QImage::Format_RGB32, shades)},
        {"noise, which is stored", picture(300, 200, QImage::Format_RGB32, noise)},
        {"alpha", picture(64, 70, QImage::Format_ARGB32, seeThrough)},
        {"premultiplied alpha", picture(33, 65, QImage::Format_ARGB32_Premultiplied, seeThrough)},
        {"three bytes a pixel", picture(31, 7, QImage::Format_RGB888, shades)},
        {"one pixel", picture(1, 1, QImage::Format_RGB32, shades)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QImage expected = c.image.convertToFormat(QImage::Format_ARGB32);
        const QByteArray bytes = qtdesk::png::writePng(c.image);
        EXPECT_EQ(QImage::fromData(bytes, "PNG").convertToFormat(QImage::Format_ARGB32), expected);
        const QString file = folder.filePath(QStringLiteral("written.png"));
        ASSERT_TRUE(writeFile(file, bytes));
        EXPECT_EQ(readByImageMagick(file, c.image.size()), expected);
        EXPECT_EQ(qtdesk::png::readPng(bytes).convertToFormat(QImage::Format_ARGB32), expected);
    }
}

TEST(Png, APngFromAnotherProgramReadsAsQtReadsIt) {
    ASSERT_FALSE(imageMagick().isEmpty()) << "ImageMagick is not installed";
    QTemporaryDir folder;
    const QString source = folder.filePath(QStringLiteral("source.png"));
    ASSERT_TRUE(picture(61, 43, QImage::Format_ARGB32, seeThrough).save(source));
    const QString opaqueSource = folder.filePath(QStringLiteral("opaque.png"));
    ASSERT_TRUE(picture(61, 43, QImage::Format_RGB32, shades).save(opaqueSource));
    const struct {
        const char* what;
        QString from;
        QStringList options;
        QString kind;
    } cases[] = {
        {"colour", opaqueSource, {}, QStringLiteral("PNG24:")},
        {"colour with alpha", source, {}, QStringLiteral("PNG32:")},
        {"interlaced",
         source,
         {QStringLiteral("-interlace"), QStringLiteral("PNG")},
         QStringLiteral("PNG32:")},
        {"16 bits a channel",
         source,
         {QStringLiteral("-depth"), QStringLiteral("16")},
         QStringLiteral("PNG64:")},
        {"16 bits, no alpha",
         opaqueSource,
         {QStringLiteral("-depth"), QStringLiteral("16")},
         QStringLiteral("PNG48:")},
        {"palette",
         opaqueSource,
         {QStringLiteral("-colors"), QStringLiteral("20")},
         QStringLiteral("PNG8:")},
        {"palette with alpha",
         source,
         {QStringLiteral("-colors"), QStringLiteral("30")},
         QStringLiteral("PNG8:")},
        {"grey",
         opaqueSource,
         {QStringLiteral("-colorspace"), QStringLiteral("Gray")},
         QStringLiteral("PNG:")},
        {"two-colour grey",
         opaqueSource,
         {QStringLiteral("-colorspace"), QStringLiteral("Gray"), QStringLiteral("-monochrome")},
         QStringLiteral("PNG:")},
        {"a colour that stands for transparency",
         opaqueSource,
         {QStringLiteral("-transparent"), QStringLiteral("#000000")},
         QStringLiteral("PNG24:")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = folder.filePath(QStringLiteral("other.png"));
        runImageMagick(QStringList{c.from} + c.options + QStringList{c.kind + file});
        const QByteArray bytes = readFile(file);
        const QImage byQt = QImage::fromData(bytes, "PNG");
        ASSERT_FALSE(byQt.isNull());
        const QImage read = qtdesk::png::readPng(bytes);
        const QImage::Format common =
            byQt.depth() == 64 ? QImage::Format_RGBA64 : QImage::Format_ARGB32;
        EXPECT_EQ(pixelsOf(read, common), pixelsOf(byQt, common));
    }
}

std::uint32_t crc32(QByteArrayView bytes) {
    std::uint32_t crc = 0xffffffffu;
    for (const char byte : bytes) {
        crc ^= static_cast<std::uint8_t>(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = crc >> 1 ^ (crc & 1 ? 0xedb88320u : 0);
    }
    return ~crc;
}

QByteArray chunk(QByteArrayView type, QByteArrayView data) {
    QByteArray typeAndData = type.toByteArray() + data.toByteArray();
    QByteArray out(4, '\0');
    qToBigEndian(static_cast<quint32>(data.size()), out.data());
    out += typeAndData;
    QByteArray crc(4, '\0');
    qToBigEndian(crc32(typeAndData), crc.data());
    return out + crc;
}

// A PNG whose rows name each of the five filters in turn, over arbitrary bytes.
QByteArray everyFilter(int width, int height, int bytesPerPixel) {
    QByteArray rows;
    for (int y = 0; y < height; ++y) {
        rows += static_cast<char>(y % 5);
        for (int x = 0; x < width * bytesPerPixel; ++x)
            rows += static_cast<char>(hashOf(x, y) % 7 * (x % 3 + 1));
    }
    QByteArray header(13, '\0');
    qToBigEndian(static_cast<quint32>(width), header.data());
    qToBigEndian(static_cast<quint32>(height), header.data() + 4);
    header[8] = 8;
    header[9] = bytesPerPixel == 4 ? 6 : 2;
    // qCompress puts the length in front of the zlib stream.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) +
           chunk("IDAT", qCompress(rows).mid(4)) + chunk("IEND", {});
}

TEST(Png, RowsOfEveryFilterReadAsQtReadsThemInPicturesSmallAndLarge) {
    const struct {
        const char* what;
        int width;
        int height;
        int bytesPerPixel;
    } cases[] = {
        {"small, colour", 37, 11, 3},
        {"small, alpha", 37, 11, 4},
        {"large enough to be read in strips, colour", 1501, 400, 3},
        {"large enough to be read in strips, alpha", 1203, 500, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray bytes = everyFilter(c.width, c.height, c.bytesPerPixel);
        const QImage byQt = QImage::fromData(bytes, "PNG");
        ASSERT_FALSE(byQt.isNull());
        EXPECT_EQ(pixelsOf(qtdesk::png::readPng(bytes), QImage::Format_ARGB32),
                  pixelsOf(byQt, QImage::Format_ARGB32));
    }
}

TEST(Png, BytesThatHoldNoSoundPngGiveNoPicture) {
    const QByteArray sound = qtdesk::png::writePng(picture(40, 30, QImage::Format_RGB32, shades));
    QByteArray wrongChecksum = sound;
    wrongChecksum[40] = static_cast<char>(wrongChecksum[40] ^ 1);
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"cut short", sound.left(sound.size() / 2)},
        {"a checksum that does not match", wrongChecksum},
        {"no end", sound.left(sound.size() - 12)},
        {"the signature alone", sound.left(8)},
        {"no PNG at all", QByteArray("GIF89a")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(qtdesk::png::readPng(c.bytes).isNull());
    }
}

}  // namespace
