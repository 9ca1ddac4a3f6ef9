/*
 * Turns the two text records of a metafile into painted strings. playTextOut and playExtTextOut
 * check that a record is long enough before they read it, then pass an anchor, the raw bytes and
 * any per-character advances to drawText. That method sizes the font from the painter's transform,
 * then paints in device pixels with the transform reset. Font, colours and alignment come from
 * state_, which earlier records must have set; drawText writes back only the current position. A
 * record that is too short returns false, and readWmf then drops the whole picture.
 */
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainterPath>
#include <cmath>

#include "platform/qt/pictures/wmf_player.h"

namespace qtdesk {
namespace {

constexpr int kTaUpdateCp = 0x0001;
// A mask, as is kTaVertical. Centre fills the whole mask and includes the bit for right, so masked
// values are compared for equality, not tested bit by bit.
constexpr int kTaHorizontal = 0x0006;
constexpr int kTaRight = 0x0002;
constexpr int kTaCenter = 0x0006;
constexpr int kTaVertical = 0x0018;
constexpr int kTaBottom = 0x0008;
constexpr int kTaBaseline = 0x0018;
constexpr int kEtoOpaque = 0x0002;
constexpr int kEtoClipped = 0x0004;
// A font of no stated height gets the size GDI's default font has on a 96 DPI screen.
constexpr int kDefaultFontHeight = -12;
// In device pixels. Text above this is left out, not shrunk.
constexpr double kMaxFontPixels = 4096;

// Metafile text is in the writer's ANSI code page; Windows-1252 differs from Latin-1 only in
// 0x80 to 0x9F.
QString decodeAnsi(const QByteArray& bytes) {
    static constexpr char16_t kHigh[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        // Plain char may be signed, which would make bytes from 0x80 up negative and miss the
        // table.
        const auto code = static_cast<unsigned char>(byte);
        // One byte gives exactly one QChar, so advances counted in bytes still match the decoded
        // string.
        text.append(code >= 0x80 && code < 0xA0 ? QChar(kHigh[code - 0x80])
                                                : QChar(char16_t{code}));
    }
    return text;
}

// Text squeezed or stretched by the mapping mode is filled as outlines: the font engine's glyph
// cache renders such glyphs through FreeType with the stretch, which fails (and Qt then reads a
// null bitmap) for a small font stretched a few hundred times.
void paintRun(QPainter& painter, const QString& text, const QFont& font, double stretch,
              const QColor& colour) {
    // Changes the caller's painter, so callers save before and restore after.
    painter.scale(stretch, 1);
    if (std::abs(stretch - 1) < 0.01) {
        painter.drawText(QPointF(0, 0), text);
        return;
    }
    QPainterPath outline;
    outline.addText(QPointF(0, 0), font, text);
    painter.fillPath(outline, colour);
}

// Offset and length are in bytes, while the record's other accessors count words.
QByteArray textBytes(const WmfRecord& record, qsizetype offset, qsizetype length) {
    const ByteView text = record.params.mid(offset, length);
    return QByteArray(text.data(), text.size());
}

}  // namespace

bool WmfPlayer::playTextOut(const WmfRecord& record) {
    const qsizetype length = record.hasWords(1) ? record.word(0) : -1;
    // The string is padded to whole words, with y and then x after it. Length 5 takes 3 words, so
    // y is word 4, x is word 5 and 6 words are needed.
    const qsizetype padded = (length + 1) / 2;
    if (length < 0 || !record.hasWords(1 + padded + 2)) {
        return false;
    }
    const QPointF anchor(record.word(1 + padded + 1), record.word(1 + padded));
    drawText(anchor, textBytes(record, 2, length), {});
    return true;
}

bool WmfPlayer::playExtTextOut(const WmfRecord& record) {
    if (!record.hasWords(4) || record.word(2) < 0) {
        return false;
    }
    const QPointF anchor(record.word(1), record.word(0));
    const qsizetype length = record.word(2);
    const int options = record.uword(3);
    const bool hasRect = (options & (kEtoOpaque | kEtoClipped)) != 0;
    // The four rectangle words are present only when one of the two options is set; otherwise the
    // string follows the options directly.
    const qsizetype textWord = hasRect ? 8 : 4;
    if (!record.hasWords(textWord + (length + 1) / 2)) {
        return false;
    }
    const QRectF rect = hasRect ? QRectF(QPointF(record.word(4), record.word(5)),
                                         QPointF(record.word(6), record.word(7)))
                                : QRectF();
    std::vector<int> advances;
    const qsizetype advanceWord = textWord + (length + 1) / 2;
    // Advances are optional. With length 3 and no rectangle they start at word 6 and need 9 words;
    // without them the list stays empty and drawText measures the string.
    if (record.hasWords(advanceWord + length)) {
        for (qsizetype i = 0; i < length; ++i) {
            advances.push_back(record.word(advanceWord + i));
        }
    }
    // Filled here, before drawText, so that a record with empty text still paints its rectangle.
    if (options & kEtoOpaque) {
        charge(painter_.transform().mapRect(rect.normalized()));
        painter_.fillRect(rect.normalized(), state_.bkColor);
    }
    const bool clipped = (options & kEtoClipped) != 0;
    if (clipped) {
        painter_.save();
        // Intersecting keeps any clip that is already set on the painter.
        painter_.setClipRect(rect.normalized(), Qt::IntersectClip);
    }
    drawText(anchor, textBytes(record, 2 * textWord, length), advances);
    if (clipped) {
        painter_.restore();
    }
    return true;
}

void WmfPlayer::drawText(const QPointF& anchor, const QByteArray& text,
                         const std::vector<int>& advances) {
    // Fonts need the GUI application; without one the text is left out, not the picture.
    if (qGuiApp == nullptr || text.isEmpty()) {
        return;
    }
    const QTransform transform = painter_.transform();
    // Signs are dropped, so a mirrored axis changes where text goes but does not flip its glyphs.
    const double scaleX = std::abs(transform.m11());
    const double scaleY = std::abs(transform.m22());
    const WmfFont& wmfFont = state_.font;
    const int height = wmfFont.height == 0 ? kDefaultFontHeight : wmfFont.height;
    double pixels = std::abs(height) * scaleY;
    // Written as negations so that NaN is rejected too.
    if (!(pixels >= 1) || !(pixels <= kMaxFontPixels)) {
        return;
    }
    QFont font(wmfFont.face.isEmpty() ? QStringLiteral("Sans Serif") : wmfFont.face);
    font.setWeight(static_cast<QFont::Weight>(
        std::clamp(wmfFont.weight == 0 ? 400 : wmfFont.weight, 1, 1000)));
    font.setItalic(wmfFont.italic);
    font.setUnderline(wmfFont.underline);
    font.setStrikeOut(wmfFont.strikeOut);
    font.setPixelSize(static_cast<int>(std::lround(pixels)));
    if (height > 0) {
        // A positive height is the whole cell, ascent and descent, rather than the em.
        const double cell = QFontMetricsF(font).height();
        if (cell > 0) {
            // Shrinks the em so that the cell gets the requested height: 20 pixels with a measured
            // cell of 24 gives 16.7, set as 17.
            pixels = std::max(1.0, pixels * pixels / cell);
            font.setPixelSize(static_cast<int>(std::lround(pixels)));
        }
    }
    const QFontMetricsF metrics(font);
    const QString string = decodeAnsi(text);
    // The font size follows the vertical scale, so the horizontal one is applied as a ratio.
    const double stretch = scaleY > 0 ? scaleX / scaleY : 1;
    std::vector<double> offsets;
    double width = 0;
    // Text is not empty here, so an empty list never matches. Advances 10, 12 and 8 at scaleX 2
    // give offsets 0, 20 and 44 and width 60.
    if (advances.size() == static_cast<std::size_t>(string.size())) {
        for (const int advance : advances) {
            offsets.push_back(width);
            width += advance * scaleX;
        }
    } else {
        width = metrics.horizontalAdvance(string) * stretch;
    }
    const bool useCurrent = (state_.textAlign & kTaUpdateCp) != 0;
    const QPointF origin = transform.map(useCurrent ? state_.position : anchor);
    double x = 0;
    if ((state_.textAlign & kTaHorizontal) == kTaCenter) {
        x = -width / 2;
    } else if ((state_.textAlign & kTaHorizontal) == kTaRight) {
        x = -width;
    }
    // By default the anchor is the top of the cell, so the baseline lies one ascent below it.
    double baseline = metrics.ascent();
    if ((state_.textAlign & kTaVertical) == kTaBaseline) {
        baseline = 0;
    } else if ((state_.textAlign & kTaVertical) == kTaBottom) {
        baseline = -metrics.descent();
    }

    charge(
        QRectF(origin.x() + x, origin.y() + baseline - metrics.ascent(), width, metrics.height()));
    painter_.save();
    painter_.resetTransform();
    // Moving before rotating makes the anchor the pivot, and x and baseline then run along the
    // turned line.
    painter_.translate(origin);
    // Escapement is in tenths of a degree counter-clockwise, while QPainter turns clockwise: 900
    // becomes -90 and the text runs upwards.
    painter_.rotate(-wmfFont.escapement / 10.0);
    if (state_.opaqueBackground) {
        painter_.fillRect(QRectF(x, baseline - metrics.ascent(), width, metrics.height()),
                          state_.bkColor);
    }
    painter_.setFont(font);
    painter_.setPen(state_.textColor);
    if (offsets.empty()) {
        painter_.translate(x, baseline);
        paintRun(painter_, string, font, stretch, state_.textColor);
    } else {
        for (qsizetype i = 0; i < string.size(); ++i) {
            // Without this, each character's shift and stretch would add to the next one's.
            painter_.save();
            painter_.translate(x + offsets[static_cast<std::size_t>(i)], baseline);
            paintRun(painter_, string.at(i), font, stretch, state_.textColor);
            painter_.restore();
        }
    }
    painter_.restore();
    if (useCurrent) {
        const double direction = (state_.textAlign & kTaHorizontal) == kTaRight ? -1 : 1;
        // Width is in device pixels; dividing by the signed m11 brings it back to logical units.
        state_.position.rx() += direction * width / transform.m11();
    }
}

}  // namespace qtdesk
