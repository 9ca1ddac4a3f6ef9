#pragma once

#include <QtGlobal>

namespace qtdesk {

// Larger pictures are refused rather than decoded: 100 megapixels is 400 MB of ARGB pixels.
inline constexpr qint64 kMaxPicturePixels = 100'000'000;

// What is inflated whole whatever size it is shown at (a PNG, a run-length bitmap read whole) is
// refused past a photograph's pixels, so a file of a few kilobytes never costs more than one.
inline constexpr qint64 kMaxInflatedPixels = 24'000'000;

// A picture file is never read whole beyond this size.
inline constexpr qint64 kMaxPictureFileBytes = 256LL * 1024 * 1024;

// A metafile is vector art of any natural size; it is drawn at the size it is shown, and never
// larger than this, keeping its proportions, so a huge frame costs memory like a screenful, not
// like a poster.
inline constexpr qint64 kMaxMetafileRenderPixels = 4096LL * 4096;

// What playing one metafile may cost, in pixels touched: each record counts a fixed share for its
// own handling, each drawing the part of the picture it covers and each embedded bitmap its
// decoded pixels. About a second of drawing on a slow machine; a file past it is unreadable, so
// no picture can keep the window from answering.
inline constexpr qint64 kMetafileDrawBudget = 600'000'000;
inline constexpr qint64 kMetafileRecordCost = 1'000;
// Beyond the pixels it covers, each segment of an outline costs the stroker and the rasterizer
// work of its own (its joins), and each pixel of a filled edge's length a walk along it: measured
// on Qt's raster engine, in the budget's units.
inline constexpr qint64 kStrokeSegmentCost = 6'000;
inline constexpr qint64 kFillSegmentCost = 100;
inline constexpr qint64 kEdgeCost = 24;
// Outlines of more segments are drawn this many at a time, the budget checked between them.
inline constexpr int kStrokePiece = 256;
// Whatever the counts say, drawing stops after this much of the drawing thread's own time: a
// second, as the budget means, however busy the machine is.
inline constexpr qint64 kMetafileDrawTimeMs = 1'000;

// Real metafiles hold thousands of records and a few hundred objects; these bounds only stop
// hostile files from making playback take forever.
inline constexpr qint64 kMaxMetafileRecords = 2'000'000;
inline constexpr int kMaxMetafileObjects = 65535;
inline constexpr int kMaxMetafileSavedStates = 1024;

}  // namespace qtdesk
