/*
 * Feeds the picture reader with BMP and ICO files built byte by byte and checks the pixels, the
 * size held in memory and the natural size in twips. The parameterized BMP cases encode one small
 * pattern, given by indexAt, so the function that fills a file also says what each decoded pixel
 * must be. A callback passed to readPictureData receives the natural size and answers with the
 * size to be shown, which bounds the image held but leaves the natural size as it was. The last
 * tests cover files and bytes that must be refused without delay.
 */
#include "platform/qt/pictures/picture_reader.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstring>
#include <functional>

#include "platform/qt/pictures/bmp_sampler.h"
#include "platform/qt/pictures/raster_reader.h"
#include "tests/unit/picture_builders.h"

namespace {

using picturetest::Bytes;
using picturetest::kBiBitfields;
using picturetest::kBiRgb;
using picturetest::kBiRle4;
using picturetest::kBiRle8;

// The test picture: 5 x 3 (odd, so every row needs padding) in up to four colours, with runs of
// two for the run-length encodings.
constexpr int kWidth = 5;
constexpr int kHeight = 3;
const std::vector<QColor> kColours = {Qt::red, Qt::green, Qt::blue, Qt::white};

// x / 2 gives neighbouring pixels the same index in pairs, and adding y moves each row on by one
// colour, so rows stored in the wrong order are noticed. With four colours row 0 is 0 0 1 1 2 and
// row 2 is 2 2 3 3 0.
int indexAt(int x, int y, int colours) {
    return (x / 2 + y) % colours;
}

// Rows in file order: bottom-up unless topDown.
std::vector<int> fileRows(bool topDown) {
    std::vector<int> rows;
    for (int i = 0; i < kHeight; ++i) {
        rows.push_back(topDown ? i : kHeight - 1 - i);
    }
    return rows;
}

QByteArray paletteBmp(int bits, bool topDown = false) {
    const int colours = bits == 1 ? 2 : 4;
    const std::vector<QColor> palette(kColours.begin(), kColours.begin() + colours);
    const QByteArray header =
        picturetest::dibHeader(kWidth, topDown ? -kHeight : kHeight, bits, kBiRgb, palette);
    Bytes dib;
    dib.bytes(header);
    for (const int y : fileRows(topDown)) {
        int accumulator = 0;
        int filled = 0;
        for (int x = 0; x < kWidth; ++x) {
            // Pixels are packed from the high bits down. At 1 bit row 0 is 0 0 1 1 0, five bits in
            // all, and the shift after the loop moves them to the top of the byte: 0x30. At 4 bits
            // the row becomes 0x00, 0x11, 0x20.
            accumulator = (accumulator << bits) | indexAt(x, y, colours);
            filled += bits;
            if (filled == 8) {
                dib.u8(accumulator);
                accumulator = filled = 0;
            }
        }
        if (filled > 0) {
            dib.u8(accumulator << (8 - filled));
        }
        dib.padTo(4);
    }
    return picturetest::bmpFile(dib.data(), header.size());
}

QByteArray directBmp(int bits, int compression, const std::vector<quint32>& masks,
                     const std::function<void(Bytes&, QColor)>& pixel, bool topDown = false) {
    const QByteArray header = picturetest::dibHeader(kWidth, topDown ? -kHeight : kHeight, bits,
                                                     compression, {}, 0, masks);
    Bytes dib;
    dib.bytes(header);
    for (const int y : fileRows(topDown)) {
        for (int x = 0; x < kWidth; ++x) {
            pixel(dib, kColours[static_cast<std::size_t>(indexAt(x, y, 4))]);
        }
        // Stored rows end on a four-byte boundary: five pixels take 10 bytes at 16 bits and are
        // filled to 12, and 15 bytes at 24 bits are filled to 16. At 32 bits nothing is added.
        dib.padTo(4);
    }
    return picturetest::bmpFile(dib.data(), header.size());
}

// Run-length encoded: the first stored row in absolute mode, the others as runs of two.
QByteArray rleBmp(int bits) {
    const int compression = bits == 8 ? kBiRle8 : kBiRle4;
    const QByteArray header = picturetest::dibHeader(kWidth, kHeight, bits, compression, kColours);
    Bytes dib;
    dib.bytes(header);
    bool first = true;
    for (const int y : fileRows(false)) {
        if (first) {
            // A zero followed by a count of three or more starts absolute mode: that many indices
            // follow as they are, filled to an even number of bytes. They are gathered in a buffer
            // of their own so that the filling counts from their start. Row 2 takes five bytes and
            // one of filling at 8 bits; at 4 bits it is 0x22, 0x33, 0x00 and one of filling.
            dib.u8(0).u8(kWidth);
            Bytes packed;
            for (int x = 0; x < kWidth; x += bits == 8 ? 1 : 2) {
                const int high = indexAt(x, y, 4);
                const int low = x + 1 < kWidth ? indexAt(x + 1, y, 4) : 0;
                packed.u8(bits == 8 ? high : (high << 4 | low));
            }
            dib.bytes(packed.padTo(2).data());
            first = false;
        } else {
            for (int x = 0; x < kWidth; x += 2) {
                const int run = std::min(2, kWidth - x);
                const int index = indexAt(x, y, 4);
                // At 4 bits a run alternates between the two halves of its byte, so the index is
                // put in both. Row 1, which is 1 1 2 2 3, becomes 02 11 02 22 01 33; the odd width
                // leaves a last run of one.
                dib.u8(run).u8(bits == 8 ? index : (index << 4 | index));
            }
        }
        // The pair 0 0 ends a line, and 0 1 after the loop ends the bitmap.
        dib.u8(0).u8(0);
    }
    dib.u8(0).u8(1);
    return picturetest::bmpFile(dib.data(), header.size());
}

int five(int value) {
    // Drops the low three bits, 255 to 31. The expected colours have channels of 0 and 255, so the
    // reader must widen 31 back to a full 255 and not to 248.
    return value >> 3;
}

struct BmpCase {
    const char* name;
    std::function<QByteArray()> make;
    int colours;
};

void PrintTo(const BmpCase& bmp, std::ostream* out) {
    *out << bmp.name;
}

class BmpVariants : public testing::TestWithParam<BmpCase> {};

TEST_P(BmpVariants, DecodeToThePictureWithItsNaturalSize) {
    const BmpCase& bmp = GetParam();
    // The scales across and down differ, 15 and 12 twips a pixel, so a reader that mixed them up
    // fails: the natural size is 75 x 36 twips.
    const std::optional<qtdesk::LoadedPicture> picture =
        qtdesk::readPictureData(bmp.make(), 15, 12);
    ASSERT_TRUE(picture.has_value());
    ASSERT_EQ(picture->image.size(), QSize(kWidth, kHeight));
    EXPECT_EQ(picture->image.format(), QImage::Format_ARGB32);
    EXPECT_DOUBLE_EQ(picture->widthTwips, kWidth * 15);
    EXPECT_DOUBLE_EQ(picture->heightTwips, kHeight * 12);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            EXPECT_EQ(QColor(picture->image.pixel(x, y)),
                      kColours[static_cast<std::size_t>(indexAt(x, y, bmp.colours))])
                << x << "," << y;
        }
    }
}

// The sampler that reads bitmaps shown smaller than they are gives, at their own size, what the
// whole reader gives, pixel for pixel, at every depth and in every compression.
TEST_P(BmpVariants, SampledAtTheirOwnSizeTheyMatchTheWholeReader) {
    const QByteArray bytes = GetParam().make();
    const std::optional<QImage> whole = qtdesk::readBmp(bytes);
    const std::optional<QImage> sampled = qtdesk::sampleBmp(bytes, QSize(kWidth, kHeight));
    ASSERT_TRUE(whole.has_value());
    ASSERT_TRUE(sampled.has_value());
    ASSERT_EQ(sampled->size(), QSize(kWidth, kHeight));
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            EXPECT_EQ(QColor(sampled->pixel(x, y)), QColor(whole->pixel(x, y))) << x << "," << y;
        }
    }
}

void rgb555(Bytes& b, QColor c) {
    b.u16(five(c.red()) << 10 | five(c.green()) << 5 | five(c.blue()));
}
void rgb565(Bytes& b, QColor c) {
    b.u16(five(c.red()) << 11 | (c.green() >> 2) << 5 | five(c.blue()));
}
void bgr(Bytes& b, QColor c) {
    // Blue comes first in the file, so the four bytes of bgrx, read as a little-endian number, are
    // 0x00RRGGBB, the layout that the 32 bit masks below describe.
    b.u8(c.blue()).u8(c.green()).u8(c.red());
}
void bgrx(Bytes& b, QColor c) {
    bgr(b, c);
    b.u8(0);
}

INSTANTIATE_TEST_SUITE_P(
    AllDepths, BmpVariants,
    testing::Values(
        BmpCase{"bits1", [] { return paletteBmp(1); }, 2},
        BmpCase{"bits4", [] { return paletteBmp(4); }, 4},
        BmpCase{"bits8", [] { return paletteBmp(8); }, 4},
        BmpCase{"bits8TopDown", [] { return paletteBmp(8, true); }, 4},
        BmpCase{"rle4", [] { return rleBmp(4); }, 4}, BmpCase{"rle8", [] { return rleBmp(8); }, 4},
        BmpCase{"bits16Rgb555", [] { return directBmp(16, kBiRgb, {}, rgb555); }, 4},
        BmpCase{"bits16Bitfields555",
                [] {
                    return directBmp(16, kBiBitfields, {0x7C00, 0x03E0, 0x001F}, rgb555);
                },
                4},
        BmpCase{"bits16Bitfields565",
                [] {
                    return directBmp(16, kBiBitfields, {0xF800, 0x07E0, 0x001F}, rgb565);
                },
                4},
        BmpCase{"bits24", [] { return directBmp(24, kBiRgb, {}, bgr); }, 4},
        BmpCase{"bits24TopDown", [] { return directBmp(24, kBiRgb, {}, bgr, true); }, 4},
        BmpCase{"bits32", [] { return directBmp(32, kBiRgb, {}, bgrx); }, 4},
        BmpCase{"bits32Bitfields",
                [] {
                    return directBmp(32, kBiBitfields, {0x00FF0000, 0x0000FF00, 0x000000FF}, bgrx);
                },
                4}),
    [](const testing::TestParamInfo<BmpCase>& info) { return info.param.name; });

// One icon image as a DIB: colour bits, then an all-opaque AND mask.
QByteArray iconImage(int size, int bits, QColor colour) {
    // All sixteen palette entries hold the wanted colour, so the zero bytes written as indices at
    // 4 bits draw it.
    const std::vector<QColor> palette =
        bits == 4 ? std::vector<QColor>(16, colour) : std::vector<QColor>{};
    Bytes dib;
    // The height in an icon's DIB header counts the colour rows and the mask rows together, hence
    // twice the size.
    dib.bytes(picturetest::dibHeader(size, 2 * size, bits, kBiRgb, palette));
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; x += bits == 4 ? 2 : 1) {
            if (bits == 4) {
                dib.u8(0);
            } else {
                dib.u8(colour.blue()).u8(colour.green()).u8(colour.red()).u8(255);
            }
        }
        dib.padTo(4);
    }
    for (int y = 0; y < size; ++y) {
        dib.u32(0);
    }
    return dib.data();
}

QByteArray icoFile(const std::vector<std::pair<int, QByteArray>>& images,
                   const std::vector<int>& depths) {
    Bytes file;
    file.u16(0).u16(1).u16(static_cast<int>(images.size()));
    // The images follow a 6-byte header and one 16-byte entry for each of them: with three images
    // the first starts at 54, and each later one starts where the one before ends. depths is
    // indexed alongside images, so it must be at least as long.
    qint64 offset = 6 + 16 * static_cast<qint64>(images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        const auto& [size, image] = images[i];
        // The directory has one byte for width and one for height, where 0 means 256. Callers pass
        // 0 for their huge PNGs, which makes those the largest entries whatever the PNG itself
        // declares.
        file.u8(size).u8(size).u8(0).u8(0).u16(1).u16(depths[i]).u32(image.size()).u32(offset);
        offset += image.size();
    }
    for (const auto& entry : images) {
        file.bytes(entry.second);
    }
    return file.data();
}

TEST(IcoReader, ChoosesTheLargestThenDeepestEntry) {
    // Neither the first entry nor the first of the largest is the one to show.
    const QByteArray ico = icoFile({{16, iconImage(16, 32, Qt::red)},
                                    {32, iconImage(32, 4, Qt::green)},
                                    {32, iconImage(32, 32, Qt::blue)}},
                                   {32, 4, 32});
    const std::optional<qtdesk::LoadedPicture> picture = qtdesk::readPictureData(ico, 15, 15);
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->image.size(), QSize(32, 32));
    EXPECT_EQ(picture->image.pixel(5, 5), QColor(Qt::blue).rgba());
    EXPECT_DOUBLE_EQ(picture->widthTwips, 32 * 15);
}

TEST(IcoReader, ADamagedEntryGivesWayToTheNextAndEveryEntryKeepsToThePixelLimit) {
    QByteArray damaged = iconImage(32, 32, Qt::red);
    qToLittleEndian<quint32>(7, damaged.data());  // no DIB header size there is
    // A valid PNG entry, the largest by the directory, of more pixels than any picture may have.
    const QByteArray hugePng = picturetest::blackPng(10001, 10000);
    const QByteArray ico =
        icoFile({{32, damaged}, {0, hugePng}, {16, iconImage(16, 32, Qt::green)}}, {32, 32, 32});
    // By the directory the PNG ranks as 256 and the damaged entry as 32, so both come before the
    // 16 pixel one that is finally read. The PNG has 100,010,000 pixels.
    const std::optional<qtdesk::LoadedPicture> picture = qtdesk::readPictureData(ico, 15, 15);
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->image.size(), QSize(16, 16));
    EXPECT_EQ(picture->image.pixel(5, 5), QColor(Qt::green).rgba());
}

TEST(IcoReader, ShownSmallerTheNearestEntryAtLeastAsLargeIsReadAndAHugePngNever) {
    // 81 megapixels of PNG in a few hundred kilobytes: inflated whole, whatever the size shown.
    const QByteArray hugePng = picturetest::blackPng(9000, 9000);
    const QByteArray ico = icoFile({{0, hugePng},
                                    {16, iconImage(16, 32, Qt::red)},
                                    {64, iconImage(64, 32, Qt::blue)},
                                    {32, iconImage(32, 32, Qt::green)}},
                                   {32, 32, 32, 32});
    // Shown at 30, the 32 entry is the nearest that is large enough and is scaled down; at 40 it
    // is the 64 entry. At 100 the PNG alone would be large enough, but it is passed over, and the
    // 64 entry is read at its own size, not enlarged.
    const struct {
        QSize shown;
        QColor colour;
        QSize read;
    } cases[] = {{{30, 30}, Qt::green, {30, 30}},
                 {{32, 32}, Qt::green, {32, 32}},
                 {{40, 40}, Qt::blue, {40, 40}},
                 {{100, 100}, Qt::blue, {64, 64}}};
    for (const auto& c : cases) {
        const std::optional<qtdesk::LoadedPicture> picture =
            qtdesk::readPictureData(ico, 15, 15, [&c](double widthTwips, double) {
                EXPECT_DOUBLE_EQ(widthTwips, 64 * 15) << "the natural size is the largest entry's";
                return c.shown;
            });
        ASSERT_TRUE(picture.has_value()) << c.shown.width();
        EXPECT_EQ(picture->image.size(), c.read);
        EXPECT_EQ(QColor(picture->image.pixel(5, 5)), c.colour) << c.shown.width();
        EXPECT_DOUBLE_EQ(picture->widthTwips, 64 * 15);
    }
}

TEST(PictureReader, AShownSizeScalesBitmapsDownButNeverUp) {
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    // A smaller shown size is read at that size, a larger one leaves the 400 x 300 as it is, and
    // an empty size sets no bound.
    const struct {
        QSize shown;
        QSize read;
    } cases[] = {{{100, 75}, {100, 75}}, {{800, 600}, {400, 300}}, {{0, 0}, {400, 300}}};
    for (const auto& c : cases) {
        const std::optional<qtdesk::LoadedPicture> picture =
            qtdesk::readPictureData(bmp, 15, 12, [&c](double widthTwips, double heightTwips) {
                EXPECT_DOUBLE_EQ(widthTwips, 400 * 15);
                EXPECT_DOUBLE_EQ(heightTwips, 300 * 12);
                return c.shown;
            });
        ASSERT_TRUE(picture.has_value());
        EXPECT_EQ(picture->image.size(), c.read);
        EXPECT_EQ(QColor(picture->image.pixel(c.read.width() / 2, c.read.height() / 2)), Qt::blue);
        EXPECT_DOUBLE_EQ(picture->widthTwips, 400 * 15);
        EXPECT_DOUBLE_EQ(picture->heightTwips, 300 * 12);
    }
}

TEST(PictureReader, ABitmapDeclaringAHugePictureInAFewBytesIsHeldAtItsShownSize) {
    // At four bytes a pixel the whole picture would take 400 MB; at the size shown it takes 250
    // kB.
    const QByteArray bomb = picturetest::rleBomb(10000, 10000);
    ASSERT_LT(bomb.size(), 1100);
    const std::optional<qtdesk::LoadedPicture> picture =
        qtdesk::readPictureData(bomb, 15, 15, [](double, double) { return QSize(250, 250); });
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->image.size(), QSize(250, 250));
    EXPECT_DOUBLE_EQ(picture->widthTwips, 10000 * 15);
}

// A kilobyte of runs declaring a picture one pixel wide and a hundred million tall: read at the
// size shown, through its runs, it holds that size and its first runs' colour at the bottom.
TEST(PictureReader, ATallRunLengthBitmapIsReadThroughItsRunsAtTheShownSize) {
    const QByteArray bomb = picturetest::rleBomb(1, 100'000'000);
    ASSERT_LT(bomb.size(), 1100);
    const std::optional<qtdesk::LoadedPicture> picture =
        qtdesk::readPictureData(bomb, 15, 15, [](double, double) { return QSize(1, 1080); });
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->image.size(), QSize(1, 1080));
    EXPECT_DOUBLE_EQ(picture->heightTwips, 100'000'000.0 * 15);
    EXPECT_EQ(QColor(picture->image.pixel(0, 0)), Qt::red);
}

// A run-length encoded bitmap may name colours past its palette: they read as black, whole and
// scaled to a slot alike. Scaling from the short palette read past its end.
TEST(PictureReader, IndicesPastThePaletteReadAsBlackAtEverySize) {
    Bytes dib;
    dib.bytes(picturetest::dibHeader(512, 4, 8, kBiRle8, {Qt::red, Qt::blue}));
    // A run holds at most 255 pixels, so each half of 256 takes two: index 0 on the left, and on
    // the right index 173, which has no entry in the two-colour palette. Together they fill the
    // 512 pixels, and 0 0 ends the row.
    for (int row = 0; row < 4; ++row)
        dib.u8(255).u8(0).u8(1).u8(0).u8(255).u8(173).u8(1).u8(173).u8(0).u8(0);
    dib.u8(0).u8(1);
    const QByteArray bmp = picturetest::bmpFile(dib.data(), 40 + 8);
    const std::optional<QImage> decoded = qtdesk::readBmp(bmp);
    ASSERT_TRUE(decoded.has_value());
    // A pixel is looked up in the image's colour table by its index, so the table must reach past
    // 173 although the file gives two colours.
    EXPECT_GT(decoded->colorCount(), decoded->pixelIndex(511, 0)) << "an index without a colour";
    // The callback turns the empty QSize into the natural 512 x 4; the other size, 64 x 4, makes
    // one column from eight.
    for (const QSize shown : {QSize(), QSize(64, 4)}) {
        const std::optional<qtdesk::LoadedPicture> picture = qtdesk::readPictureData(
            bmp, 15, 15,
            [shown](double, double) { return shown.isEmpty() ? QSize(512, 4) : shown; });
        ASSERT_TRUE(picture.has_value());
        const QImage& image = picture->image;
        for (int y = 0; y < image.height(); ++y) {
            EXPECT_EQ(QColor(image.pixel(0, y)), Qt::red) << shown.width() << " at " << y;
            EXPECT_EQ(QColor(image.pixel(image.width() - 1, y)), Qt::black)
                << shown.width() << " at " << y;
        }
    }
}

TEST(PictureReader, AOneBitBitmapWithOneColourHasBothIndicesToDraw) {
    Bytes dib;
    dib.bytes(picturetest::dibHeader(16, 1, 1, kBiRgb, {Qt::red}));
    // Read from the high bit down, 0x0f and 0xff give four pixels of index 0 and twelve of index
    // 1; the two zero bytes fill the row to four. The bits start at 44, after the 40-byte header
    // and the single palette entry.
    dib.u8(0x0f).u8(0xff).u8(0).u8(0);
    const std::optional<QImage> decoded = qtdesk::readBmp(picturetest::bmpFile(dib.data(), 44));
    ASSERT_TRUE(decoded.has_value());
    EXPECT_GT(decoded->colorCount(), decoded->pixelIndex(15, 0)) << "an index without a colour";
    EXPECT_EQ(QColor(decoded->pixel(0, 0)), Qt::red);
    EXPECT_EQ(QColor(decoded->pixel(15, 0)), Qt::black);
}

// Files that are no regular file: reading one must neither wait nor read anything.
TEST(PictureFile, OnlyRegularFilesAreRead) {
    QTemporaryDir folder;
    const std::string fifo = folder.filePath(QStringLiteral("pipe.bmp")).toStdString();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string socketPath = folder.filePath(QStringLiteral("socket.bmp")).toStdString();
    const int listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path is a short fixed array and the temporary folder's path can be long, so the length
    // is checked before the copy, which takes the terminating zero too.
    ASSERT_LT(socketPath.size(), sizeof(address.sun_path));
    std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
    ASSERT_EQ(::bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    // A FIFO without a writer blocks when opened for reading, and /dev/zero never ends, so a
    // reader that did not look at the kind of file first would hang here.
    const QString cases[] = {QString::fromStdString(fifo), QString::fromStdString(socketPath),
                             QStringLiteral("/dev/zero"), folder.path()};
    for (const QString& path : cases) {
        QElapsedTimer timer;
        timer.start();
        EXPECT_FALSE(qtdesk::readPictureFile(path, 15, 15).has_value()) << path.toStdString();
        EXPECT_LT(timer.elapsed(), 1000) << path.toStdString();
    }
    ::close(listening);
}

TEST(PictureFile, ReadsByContentWhateverTheNameAndFailsForMissingFiles) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("looks_like.ico"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(paletteBmp(8));
    file.close();
    const std::optional<qtdesk::LoadedPicture> picture = qtdesk::readPictureFile(path, 15, 15);
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->image.size(), QSize(kWidth, kHeight));
    EXPECT_FALSE(qtdesk::readPictureFile(folder.filePath(QStringLiteral("none.bmp")), 15, 15));
}

QByteArray withDimensions(qint64 width, qint64 height) {
    QByteArray bmp = paletteBmp(8);
    // Width and height sit at bytes 18 and 22, after the 14-byte file header and the 4-byte size
    // field that opens the DIB. The pixel data stays that of the 5 x 3 picture.
    qToLittleEndian<qint32>(static_cast<qint32>(width), bmp.data() + 18);
    qToLittleEndian<qint32>(static_cast<qint32>(height), bmp.data() + 22);
    return bmp;
}

struct BadCase {
    const char* name;
    QByteArray bytes;
};

TEST(PictureReader, RefusesWhatIsNoReadablePictureQuickly) {
    const QByteArray bmp = paletteBmp(8);
    QByteArray wrongMagic = bmp;
    wrongMagic[0] = 'X';
    const QByteArray ico = icoFile({{16, iconImage(16, 32, Qt::red)}}, {32});
    QByteArray icoPastEnd = ico;
    // Overwrites the offset field, 12 bytes into the first entry after the 6-byte header. The
    // value is just below the largest signed 32-bit number, so adding the image's length to it in
    // that type would overflow.
    qToLittleEndian<quint32>(0x7FFFFFF0, icoPastEnd.data() + 6 + 12);
    const QByteArray png = QByteArray::fromHex("89504e470d0a1a0a0000000d49484452");
    // Forty bytes end inside the BMP headers, which take 54. Cutting four bytes from the end
    // removes the filling of the last stored row and one of its pixels. The directory cut at 10
    // bytes holds 4 bytes of its 16-byte entry. 1,000,000 squared does not fit in 32 bits, and
    // 20,000 x 10,000 is 200 million pixels.
    const std::vector<BadCase> cases = {
        {"empty", {}},
        {"wrong magic", wrongMagic},
        {"truncated bmp", bmp.left(40)},
        {"bits short of the last row", bmp.left(bmp.size() - 4)},
        {"absurd bmp size", withDimensions(1'000'000, 1'000'000)},
        {"above the pixel limit", withDimensions(20'000, 10'000)},
        {"zero width", withDimensions(0, 3)},
        {"truncated ico directory", ico.left(10)},
        {"ico image past the end", icoPastEnd},
        {"other format", png},
    };
    for (const BadCase& bad : cases) {
        QElapsedTimer timer;
        timer.start();
        EXPECT_FALSE(qtdesk::readPictureData(bad.bytes, 15, 15).has_value()) << bad.name;
        EXPECT_LT(timer.elapsed(), 1000) << bad.name;
    }
}

}  // namespace
