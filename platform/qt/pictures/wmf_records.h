#pragma once

#include <QtGlobal>

#include "platform/qt/pictures/byte_view.h"

namespace qtdesk {

// Record functions of the Windows metafile format that playback acts on. The high byte is the
// number of parameter words a record without optional data carries.
enum class WmfFunction : quint16 {
    Eof = 0x0000,
    SaveDc = 0x001E,
    SetBkMode = 0x0102,
    SetMapMode = 0x0103,
    SetRop2 = 0x0104,
    SetPolyFillMode = 0x0106,
    RestoreDc = 0x0127,
    InvertRegion = 0x012A,
    PaintRegion = 0x012B,
    SelectClipRegion = 0x012C,
    SelectObject = 0x012D,
    SetTextAlign = 0x012E,
    DibCreatePatternBrush = 0x0142,
    DeleteObject = 0x01F0,
    CreatePatternBrush = 0x01F9,
    SetBkColor = 0x0201,
    SetTextColor = 0x0209,
    SetWindowOrg = 0x020B,
    SetWindowExt = 0x020C,
    OffsetWindowOrg = 0x020F,
    LineTo = 0x0213,
    MoveTo = 0x0214,
    FillRegion = 0x0228,
    CreatePalette = 0x00F7,
    CreatePenIndirect = 0x02FA,
    CreateFontIndirect = 0x02FB,
    CreateBrushIndirect = 0x02FC,
    Polygon = 0x0324,
    Polyline = 0x0325,
    ScaleWindowExt = 0x0410,
    ExcludeClipRect = 0x0415,
    IntersectClipRect = 0x0416,
    Ellipse = 0x0418,
    Rectangle = 0x041B,
    SetPixel = 0x041F,
    FrameRegion = 0x0429,
    TextOut = 0x0521,
    PolyPolygon = 0x0538,
    RoundRect = 0x061C,
    PatBlt = 0x061D,
    CreateRegion = 0x06FF,
    Arc = 0x0817,
    Pie = 0x081A,
    Chord = 0x0830,
    DibBitBlt = 0x0940,
    ExtTextOut = 0x0A32,
    DibStretchBlt = 0x0B41,
    SetDibToDev = 0x0D33,
    StretchDib = 0x0F43,
};

// One record: its function and the parameter bytes after the six-byte record header.
struct WmfRecord {
    quint16 function = 0;
    ByteView params;

    WmfFunction kind() const { return static_cast<WmfFunction>(function); }
    // Records whose optional data is absent are exactly as long as their function says.
    bool isBare() const { return params.size() == 2 * (function >> 8); }
    bool hasWords(qsizetype count) const { return params.size() >= 2 * count; }
    qint16 word(qsizetype index) const { return params.s16(2 * index); }
    quint16 uword(qsizetype index) const { return params.u16(2 * index); }
};

}  // namespace qtdesk
