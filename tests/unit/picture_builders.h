#pragma once

#include <QByteArray>
#include <QColor>
#include <QRect>
#include <QtEndian>
#include <initializer_list>
#include <vector>

// Builds picture files byte by byte, so that every test states exactly what it feeds the readers.
namespace picturetest {

class Bytes {
  public:
    Bytes& u8(int value) {
        data_.append(static_cast<char>(value));
        return *this;
    }
    Bytes& u16(int value) {
        u8(value & 0xFF);
        return u8((value >> 8) & 0xFF);
    }
    Bytes& u32(qint64 value) {
        u16(static_cast<int>(value & 0xFFFF));
        return u16(static_cast<int>((value >> 16) & 0xFFFF));
    }
    Bytes& bytes(const QByteArray& more) {
        data_.append(more);
        return *this;
    }
    Bytes& rgbQuad(QColor colour) {
        return u8(colour.blue()).u8(colour.green()).u8(colour.red()).u8(0);
    }
    Bytes& padTo(int multiple) {
        while (data_.size() % multiple != 0) {
            u8(0);
        }
        return *this;
    }
    const QByteArray& data() const { return data_; }
    qsizetype size() const { return data_.size(); }

  private:
    QByteArray data_;
};

inline constexpr int kBiRgb = 0;
inline constexpr int kBiRle8 = 1;
inline constexpr int kBiRle4 = 2;
inline constexpr int kBiBitfields = 3;

// A BITMAPINFOHEADER with its colour table (or masks) but no bits.
inline QByteArray dibHeader(int width, int height, int bits, int compression,
                            const std::vector<QColor>& palette, qint64 imageSize = 0,
                            const std::vector<quint32>& masks = {}) {
    Bytes header;
    header.u32(40).u32(width).u32(height).u16(1).u16(bits).u32(compression).u32(imageSize);
    header.u32(3780).u32(3780).u32(static_cast<qint64>(palette.size())).u32(0);
    for (const quint32 mask : masks) {
        header.u32(mask);
    }
    for (const QColor& colour : palette) {
        header.rgbQuad(colour);
    }
    return header.data();
}

inline QByteArray bmpFile(const QByteArray& dib, qsizetype bitsOffsetInDib) {
    Bytes file;
    file.u8('B').u8('M').u32(14 + dib.size()).u32(0).u32(14 + bitsOffsetInDib).bytes(dib);
    return file.data();
}

// A 24-bit top-down DIB of solid colours, row by row, for metafile blits.
inline QByteArray dib24(int width, const std::vector<QColor>& pixels) {
    const int height = static_cast<int>(pixels.size()) / width;
    Bytes dib;
    dib.bytes(dibHeader(width, -height, 24, kBiRgb, {}));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const QColor& c = pixels[static_cast<std::size_t>(y * width + x)];
            dib.u8(c.blue()).u8(c.green()).u8(c.red());
        }
        dib.padTo(4);
    }
    return dib.data();
}

// A metafile written record by record; parameters are given as 16-bit words in file order.
class WmfBuilder {
  public:
    WmfBuilder& placeable(QRect bounds, int unitsPerInch) {
        placeable_ = true;
        bounds_ = bounds;
        inch_ = unitsPerInch;
        return *this;
    }
    WmfBuilder& record(int function, std::initializer_list<int> words) {
        Bytes params;
        for (const int word : words) {
            params.u16(word);
        }
        return raw(function, params.data());
    }
    WmfBuilder& raw(int function, QByteArray params) {
        if (params.size() % 2 != 0) {
            params.append('\0');
        }
        body_.u32(3 + params.size() / 2).u16(function).bytes(params);
        return *this;
    }
    // A record whose size field says what the caller wants, whatever follows.
    WmfBuilder& sized(qint64 sizeWords, int function) {
        body_.u32(sizeWords).u16(function);
        return *this;
    }
    QByteArray build(bool withEof = true) const {
        Bytes file;
        if (placeable_) {
            file.u32(0x9AC6CDD7).u16(0).u16(bounds_.left()).u16(bounds_.top());
            file.u16(bounds_.left() + bounds_.width()).u16(bounds_.top() + bounds_.height());
            file.u16(inch_).u32(0).u16(0);
        }
        const qint64 words = 9 + body_.size() / 2 + (withEof ? 3 : 0);
        file.u16(1).u16(9).u16(0x0300).u32(words).u16(16).u32(1024).u16(0);
        file.bytes(body_.data());
        if (withEof) {
            file.u32(3).u16(0);
        }
        return file.data();
    }

  private:
    bool placeable_ = false;
    QRect bounds_;
    int inch_ = 1440;
    Bytes body_;
};

}  // namespace picturetest

namespace picturetest {

// Record functions as the metafile format numbers them, written out here on their own so that
// a wrong number in the reader cannot hide behind the same wrong number in the tests.
namespace wmf {
inline constexpr int kSaveDc = 0x001E;
inline constexpr int kSetBkMode = 0x0102;
inline constexpr int kSetMapMode = 0x0103;
inline constexpr int kSetRop2 = 0x0104;
inline constexpr int kSetPolyFillMode = 0x0106;
inline constexpr int kRestoreDc = 0x0127;
inline constexpr int kSelectObject = 0x012D;
inline constexpr int kSetTextAlign = 0x012E;
inline constexpr int kDeleteObject = 0x01F0;
inline constexpr int kSetBkColor = 0x0201;
inline constexpr int kSetTextColor = 0x0209;
inline constexpr int kSetWindowOrg = 0x020B;
inline constexpr int kSetWindowExt = 0x020C;
inline constexpr int kLineTo = 0x0213;
inline constexpr int kMoveTo = 0x0214;
inline constexpr int kCreatePen = 0x02FA;
inline constexpr int kCreateFont = 0x02FB;
inline constexpr int kCreateBrush = 0x02FC;
inline constexpr int kPolygon = 0x0324;
inline constexpr int kPolyline = 0x0325;
inline constexpr int kExcludeClipRect = 0x0415;
inline constexpr int kIntersectClipRect = 0x0416;
inline constexpr int kEllipse = 0x0418;
inline constexpr int kRectangle = 0x041B;
inline constexpr int kTextOut = 0x0521;
inline constexpr int kPolyPolygon = 0x0538;
inline constexpr int kRoundRect = 0x061C;
inline constexpr int kPatBlt = 0x061D;
inline constexpr int kArc = 0x0817;
inline constexpr int kPie = 0x081A;
inline constexpr int kChord = 0x0830;
inline constexpr int kDibBitBlt = 0x0940;
inline constexpr int kExtTextOut = 0x0A32;
inline constexpr int kDibStretchBlt = 0x0B41;
inline constexpr int kSetDibToDev = 0x0D33;
inline constexpr int kStretchDib = 0x0F43;

inline constexpr int kMmAnisotropic = 8;
inline constexpr qint64 kSrcCopy = 0x00CC0020;
inline constexpr qint64 kPatCopy = 0x00F00021;

inline int lowColour(QColor c) {
    return c.red() | c.green() << 8;
}
inline int highColour(QColor c) {
    return c.blue();
}

inline WmfBuilder& pen(WmfBuilder& b, int style, int width, QColor c) {
    return b.record(kCreatePen, {style, width, 0, lowColour(c), highColour(c)});
}
inline WmfBuilder& brush(WmfBuilder& b, int style, QColor c, int hatch = 0) {
    return b.record(kCreateBrush, {style, lowColour(c), highColour(c), hatch});
}
inline WmfBuilder& font(WmfBuilder& b, int height, const char* face) {
    Bytes params;
    params.u16(height).u16(0).u16(0).u16(0).u16(400).u32(0).u32(0);
    params.bytes(QByteArray(face)).u8(0);
    return b.raw(kCreateFont, params.data());
}
// Corner arguments come in file order: bottom, right, top, left.
inline WmfBuilder& box(WmfBuilder& b, int function, int left, int top, int right, int bottom) {
    return b.record(function, {bottom, right, top, left});
}
// A plain metafile whose 100 x 100 window is 1500 twips square: 100 pixels at 15 twips each.
inline WmfBuilder canvas() {
    WmfBuilder b;
    b.record(kSetMapMode, {kMmAnisotropic}).record(kSetWindowOrg, {0, 0});
    b.record(kSetWindowExt, {100, 100});
    return b;
}
// Rectangles drawn with a pen far wider than the picture, in a frame that asks for a poster:
// every shape covers the whole picture.
inline QByteArray widePenMetafile(int shapes) {
    WmfBuilder b;
    b.placeable(QRect(0, 0, 16000, 16000), 256);
    pen(b, 0, 32000, Qt::darkBlue).record(kSelectObject, {0});
    brush(b, 0, Qt::yellow).record(kSelectObject, {1});
    for (int i = 0; i < shapes; ++i) {
        const int x = (i * 613) % 15000;
        const int y = (i * 421) % 15000;
        box(b, kRectangle, x, y, x + 500, y + 500);
    }
    return b.build();
}
// Polygons of many points spread over a poster-sized frame, outlined with a pen of the given
// width: each edge crosses the picture, so the outline covers far more than the frame's area.
inline QByteArray manyPointPolygons(int polygons, int points, int penWidth) {
    WmfBuilder b;
    b.placeable(QRect(0, 0, 16000, 16000), 256);
    pen(b, 0, penWidth, Qt::darkBlue).record(kSelectObject, {0});
    brush(b, 0, Qt::yellow).record(kSelectObject, {1});
    for (int i = 0; i < polygons; ++i) {
        Bytes params;
        params.u16(points);
        for (int j = 0; j < points; ++j) {
            params.u16((j * 7919 + i * 613) % 16000).u16((j * 104729 + i * 421) % 16000);
        }
        b.raw(kPolygon, params.data());
    }
    return b.build();
}
}  // namespace wmf

// A valid PNG of one-bit grey pixels, all black: a picture of any size in a few kilobytes.
inline QByteArray blackPng(int width, int height) {
    const auto crc = [](const QByteArray& bytes) {
        quint32 value = 0xFFFFFFFFu;
        for (const char byte : bytes) {
            value ^= static_cast<quint8>(byte);
            for (int bit = 0; bit < 8; ++bit) {
                value = (value >> 1) ^ (0xEDB88320u & (0u - (value & 1u)));
            }
        }
        return ~value;
    };
    const auto chunk = [&crc](const char* type, const QByteArray& data) {
        QByteArray body = QByteArray(type) + data;
        QByteArray out(4, '\0');
        qToBigEndian<quint32>(static_cast<quint32>(data.size()), out.data());
        out += body;
        QByteArray sum(4, '\0');
        qToBigEndian<quint32>(crc(body), sum.data());
        return out + sum;
    };
    QByteArray header(13, '\0');
    qToBigEndian<quint32>(static_cast<quint32>(width), header.data());
    qToBigEndian<quint32>(static_cast<quint32>(height), header.data() + 4);
    header[8] = 1;  // bit depth; colour type 0, grey
    const QByteArray rows(static_cast<qsizetype>(height) * (1 + (width + 7) / 8), '\0');
    // qCompress puts the length before the zlib stream PNG wants.
    const QByteArray zlib = qCompress(rows, 9).mid(4);
    return QByteArray::fromHex("89504e470d0a1a0a") + chunk("IHDR", header) + chunk("IDAT", zlib) +
           chunk("IEND", {});
}

// A run-length encoded bitmap of a few hundred bytes that declares a picture of that size: runs
// of red across the first rows, then the end of the bitmap.
inline QByteArray rleBomb(int width, int height) {
    Bytes dib;
    dib.bytes(dibHeader(width, height, 8, kBiRle8, {Qt::red, Qt::blue}));
    for (int i = 0; i < 500; ++i) {
        dib.u8(255).u8(0);
    }
    dib.u8(0).u8(1);
    return bmpFile(dib.data(), 40 + 8);
}

// An icon file whose one entry is the PNG given, its directory saying 256 x 256.
inline QByteArray pngIcon(const QByteArray& png) {
    Bytes file;
    file.u16(0).u16(1).u16(1);
    file.u8(0).u8(0).u8(0).u8(0).u16(1).u16(32).u32(static_cast<qint64>(png.size())).u32(22);
    file.bytes(png);
    return file.data();
}

}  // namespace picturetest
