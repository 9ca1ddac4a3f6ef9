#pragma once

#include <QPainter>
#include <QPainterPath>
#include <optional>
#include <vector>

#include "platform/qt/pictures/dib_image.h"
#include "platform/qt/pictures/drawing_clock.h"
#include "platform/qt/pictures/wmf_objects.h"
#include "platform/qt/pictures/wmf_records.h"

namespace qtdesk {

// What GDI keeps in a device context while a metafile plays, saved and restored as a whole.
struct WmfDcState {
    QPointF windowOrg;
    QSizeF windowExt{1, 1};
    int mapMode = 1;
    WmfPen pen;
    WmfBrush brush;
    WmfFont font;
    QColor bkColor = Qt::white;
    QColor textColor = Qt::black;
    bool opaqueBackground = true;
    Qt::FillRule fillRule = Qt::OddEvenFill;
    int rop2 = 13;
    int textAlign = 0;
    QPointF position;
    std::optional<QRegion> clip;  // device pixels
};

// Plays metafile records onto a painter whose whole device shows the metafile's frame.
class WmfPlayer {
  public:
    WmfPlayer(QPainter& painter, const QRectF& frame, const QSize& device);

    // False when a record is too short for what it declares: the file is damaged.
    bool play(const WmfRecord& record);
    // True once the records played have cost more than kMetafileDrawBudget, or their drawing has
    // taken more than kMetafileDrawTime of this thread's time.
    bool overBudget() const;

  private:
    bool playWindow(const WmfRecord& record);
    bool playObjectRecord(const WmfRecord& record);
    bool playClip(const WmfRecord& record);
    bool playLines(const WmfRecord& record);
    bool playShape(const WmfRecord& record);
    bool playArc(const WmfRecord& record);
    bool playPolyPolygon(const WmfRecord& record);
    bool playRegion(const WmfRecord& record);
    bool playSetPixel(const WmfRecord& record);
    bool playTextOut(const WmfRecord& record);
    bool playExtTextOut(const WmfRecord& record);
    bool playPatBlt(const WmfRecord& record);
    bool playBlit(const WmfRecord& record);
    bool playCreatePatternBrush(const WmfRecord& record);
    bool fillBare(const WmfRecord& record, qsizetype rectWord);

    void saveState();
    void restoreState(int which);
    void select(int index);
    void updateTransform();
    void setClip(std::optional<QRegion> clip);
    QRect deviceRect(const QRectF& logical) const;
    // What drawing into that part of the device costs; what lies outside costs nothing.
    qint64 coveredPixels(const QRectF& device) const;
    void charge(const QRectF& device);
    void chargePixels(qint64 pixels);
    // Charges a drawing before it is made: false when it would go past the budget, and then it is
    // not made.
    bool afford(qint64 pixels);

    // Draws with the current mix mode; nothing when the mix mode leaves the picture alone.
    void drawPath(const QPainterPath& path, bool filled);
    qint64 fillCost(const QPainterPath& path, const QRectF& deviceBounds) const;
    void strokeInPieces(const QPainterPath& path);
    void fillPath(const QPainterPath& path, const QBrush& brush);
    void fillWithRop(const QRectF& rect, quint32 rop);
    void drawText(const QPointF& anchor, const QByteArray& text, const std::vector<int>& advances);
    void drawImageInDevicePixels(const QRectF& target, const QImage& image, const QRectF& source);
    void drawDib(const QRectF& target, QRectF source, const ByteView& dib, quint32 rop,
                 bool sourceFromBottom);
    bool applyMix();
    QPen currentPen() const;
    QBrush currentBrush() const;
    QBrush deviceSized(QBrush brush) const;

    QPainter& painter_;
    QSize device_;
    WmfObjectTable objects_;
    WmfDcState state_;
    std::vector<WmfDcState> saved_;
    qint64 cost_ = 0;
    DrawingClock clock_;
    unsigned charges_ = 0;
    bool timedOut_ = false;
};

}  // namespace qtdesk
