/*
 * Turns line, polygon, shape, arc, region and pixel records into painter calls. Most records
 * become a path in logical units that goes to drawPath, which sets the mix mode, fills with the
 * selected brush, strokes with the selected pen and then puts the normal composition mode back.
 * Regions and single pixels go to the painter by their own routes. Fills and strokes made through
 * drawPath are priced before they are drawn, and one that would pass the budget is left out. The
 * pen and brush are built from the state at the moment of drawing, so the black and white mix
 * modes can replace their colours.
 */
#include <algorithm>
#include <cmath>

#include "platform/qt/pictures/picture_limits.h"
#include "platform/qt/pictures/wmf_player.h"

namespace qtdesk {
namespace {

// The order of the first five must match the kStyles table in currentPen, which is indexed by
// these values.
enum PenStyle { PsSolid, PsDash, PsDot, PsDashDot, PsDashDotDot, PsNull };
// The value 4 is skipped on purpose. BsDibPattern has to stay 5, the style playCreatePatternBrush
// stores.
enum BrushStyle { BsSolid, BsNull, BsHatched, BsPattern, BsDibPattern = 5 };
// Mix modes not listed here draw as a plain copy. Black and white are done by changing the colour
// in currentPen and currentBrush, the others by a composition mode in applyMix.
enum Rop2 {
    R2Black = 1,
    R2NotCopyPen = 4,
    R2Not = 6,
    R2XorPen = 7,
    R2MaskPen = 9,
    R2Nop = 11,
    R2CopyPen = 13,
    R2MergePen = 15,
    R2White = 16
};

// Reads bottom, right, top and left, starting at the given word. Normalizing lets a record name
// its corners in any order.
QRectF corners(const WmfRecord& record, int first) {
    return QRectF(QPointF(record.word(first + 3), record.word(first + 2)),
                  QPointF(record.word(first + 1), record.word(first)))
        .normalized();
}

// Point lists store x before y, the reverse of the single coordinates in other records.
QPointF point(const WmfRecord& record, qsizetype word) {
    return QPointF(record.word(word), record.word(word + 1));
}

Qt::BrushStyle hatchStyle(int hatch) {
    switch (hatch) {
        case 0:
            return Qt::HorPattern;
        case 1:
            return Qt::VerPattern;
        case 2:
            return Qt::FDiagPattern;
        case 3:
            return Qt::BDiagPattern;
        case 4:
            return Qt::CrossPattern;
        default:
            return Qt::DiagCrossPattern;
    }
}

// GDI measures arc ends along the ray from the centre; Qt takes angles of the ellipse's own
// parameter, which differ wherever the ellipse is no circle.
double arcAngle(const QRectF& box, const QPointF& end) {
    // In a box 200 wide and 100 high, an end 100 right of and 100 above the centre lies on the 45
    // degree ray, but the parameter is atan2(100 / 50, 100 / 100), about 63.4 degrees. The y
    // difference is negated because y grows downwards while Qt's angles run counter-clockwise.
    const QPointF centre = box.center();
    // The tiny minimum keeps a box with no width or height from dividing by zero.
    const double rx = std::max(box.width() / 2, 1e-9);
    const double ry = std::max(box.height() / 2, 1e-9);
    return std::atan2(-(end.y() - centre.y()) / ry, (end.x() - centre.x()) / rx) * 180 / M_PI;
}

// Curves are stored as several elements that belong together, so a path holding one cannot be cut
// between any two elements as strokeInPieces does.
bool onlyLines(const QPainterPath& path) {
    for (int i = 0; i < path.elementCount(); ++i) {
        if (!path.elementAt(i).isMoveTo() && !path.elementAt(i).isLineTo()) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool WmfPlayer::playLines(const WmfRecord& record) {
    if (record.kind() == WmfFunction::MoveTo || record.kind() == WmfFunction::LineTo) {
        if (!record.hasWords(2)) {
            return false;
        }
        const QPointF to(record.word(1), record.word(0));
        if (record.kind() == WmfFunction::LineTo) {
            QPainterPath path(state_.position);
            path.lineTo(to);
            drawPath(path, false);
        }
        // The position moves even when the line was not drawn, since the next LineTo starts from
        // here. It is kept in logical units, so a window change in between moves it on the device.
        state_.position = to;
        return true;
    }
    // The count is trusted only as far as the record holds the points.
    const int count = record.hasWords(1) ? record.uword(0) : -1;
    // A missing count was turned into -1 above, so an empty record fails here too, while a count
    // of 0 passes and draws no points.
    if (count < 0 || !record.hasWords(1 + 2 * qsizetype{count})) {
        return false;
    }
    QPolygonF polygon;
    polygon.reserve(count);
    for (int i = 0; i < count; ++i) {
        polygon.append(point(record, 1 + 2 * i));
    }
    QPainterPath path;
    path.setFillRule(state_.fillRule);
    if (record.kind() == WmfFunction::Polygon) {
        path.addPolygon(polygon);
        path.closeSubpath();
        // An open polyline is stroked without a fill, whereas a polygon is closed so that the pen
        // also draws its last edge.
        drawPath(path, true);
    } else {
        path.addPolygon(polygon);
        drawPath(path, false);
    }
    return true;
}

// The record holds the number of polygons, then the length of each, then the points of all of them
// in one run. Both checks come before any point is read.
bool WmfPlayer::playPolyPolygon(const WmfRecord& record) {
    const int polygons = record.hasWords(1) ? record.uword(0) : -1;
    if (polygons < 0 || !record.hasWords(1 + qsizetype{polygons})) {
        return false;
    }
    qsizetype points = 0;
    for (int i = 0; i < polygons; ++i) {
        points += record.uword(1 + i);
    }
    // Lengths of 3 and 4 make 7 points, so the record needs 1 + 2 + 14 = 17 words; the points
    // begin at word 3 and the second polygon's at word 9.
    if (!record.hasWords(1 + polygons + 2 * points)) {
        return false;
    }
    // One path holds every polygon, so the fill rule sees them together and an inner one can make
    // a hole. Filling them one by one would paint over it.
    QPainterPath path;
    path.setFillRule(state_.fillRule);
    qsizetype word = 1 + polygons;
    for (int i = 0; i < polygons; ++i) {
        QPolygonF polygon;
        for (int j = 0; j < record.uword(1 + i); ++j, word += 2) {
            polygon.append(point(record, word));
        }
        path.addPolygon(polygon);
        path.closeSubpath();
    }
    drawPath(path, true);
    return true;
}

bool WmfPlayer::playShape(const WmfRecord& record) {
    const bool round = record.kind() == WmfFunction::RoundRect;
    if (!record.hasWords(round ? 6 : 4)) {
        return false;
    }
    QPainterPath path;
    if (round) {
        // The record gives the full width and height of the corner ellipse, while Qt wants its
        // radii, hence the halves. These two words come first, which moves the rectangle to word
        // 2.
        path.addRoundedRect(corners(record, 2), std::abs(record.word(1)) / 2.0,
                            std::abs(record.word(0)) / 2.0);
    } else if (record.kind() == WmfFunction::Ellipse) {
        path.addEllipse(corners(record, 0));
    } else {
        path.addRect(corners(record, 0));
    }
    drawPath(path, true);
    return true;
}

bool WmfPlayer::playArc(const WmfRecord& record) {
    if (!record.hasWords(8)) {
        return false;
    }
    const QRectF box = corners(record, 4);
    const double start = arcAngle(box, QPointF(record.word(3), record.word(2)));
    double span = arcAngle(box, QPointF(record.word(1), record.word(0))) - start;
    // Counter-clockwise from start to end; equal ends make the whole ellipse.
    if (span <= 0) {
        // Each angle lies within -180 to 180, so one turn is enough to make the span positive. A
        // start at 90 and an end at 0 give -90, which becomes 270.
        span += 360;
    }
    QPainterPath path;
    if (record.kind() == WmfFunction::Pie) {
        // Starting at the centre makes arcTo add the first straight side, and closing the path
        // adds the second.
        path.moveTo(box.center());
        path.arcTo(box, start, span);
        path.closeSubpath();
    } else {
        path.arcMoveTo(box, start);
        path.arcTo(box, start, span);
        if (record.kind() == WmfFunction::Chord) {
            path.closeSubpath();
        }
    }
    drawPath(path, record.kind() != WmfFunction::Arc);
    return true;
}

bool WmfPlayer::playRegion(const WmfRecord& record) {
    const bool withBrush =
        record.kind() == WmfFunction::FillRegion || record.kind() == WmfFunction::FrameRegion;
    if (!record.hasWords(withBrush ? 2 : 1)) {
        return false;
    }
    const WmfObject* object = objects_.find(record.uword(0));
    const auto* region = object != nullptr ? std::get_if<QRegion>(object) : nullptr;
    if (region == nullptr) {
        // An index that holds no region is not damage: the record is skipped and play goes on.
        return true;
    }
    charge(deviceRect(QRectF(region->boundingRect())));
    QPainterPath path;
    path.addRegion(*region);
    if (record.kind() == WmfFunction::InvertRegion) {
        // This mode inverts what is already there and ignores the source colour, so black is just
        // a placeholder.
        painter_.setCompositionMode(QPainter::RasterOp_NotDestination);
        painter_.fillPath(path, Qt::black);
        painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
        return true;
    }
    WmfBrush brush = state_.brush;
    if (withBrush) {
        const WmfObject* brushObject = objects_.find(record.uword(1));
        if (const auto* chosen =
                brushObject != nullptr ? std::get_if<WmfBrush>(brushObject) : nullptr) {
            brush = *chosen;
        }
    }
    // The record's brush is swapped into the state because currentBrush and deviceSized work from
    // there. The second swap must be reached on every path, or the selected brush would be lost
    // for the records that follow.
    std::swap(brush, state_.brush);
    if (record.kind() == WmfFunction::FrameRegion) {
        // Width 0 gives a line one device pixel wide at any scale.
        painter_.strokePath(path, QPen(currentBrush(), 0));
    } else {
        fillPath(path, currentBrush());
    }
    std::swap(brush, state_.brush);
    return true;
}

bool WmfPlayer::playSetPixel(const WmfRecord& record) {
    if (!record.hasWords(4)) {
        return false;
    }
    // The point is mapped first and the pixel filled with no transform, so it stays one device
    // pixel at any scale. At a scale of 0.2, (17, 8) maps to (3.4, 1.6) and fills pixel (3, 1).
    const QPointF at = painter_.transform().map(QPointF(record.word(3), record.word(2)));
    const QTransform transform = painter_.transform();
    painter_.resetTransform();
    painter_.fillRect(QRectF(std::floor(at.x()), std::floor(at.y()), 1, 1),
                      wmfColor(record.params));
    painter_.setTransform(transform);
    return true;
}

// The fill comes first so that the outline lies on top of it.
void WmfPlayer::drawPath(const QPainterPath& path, bool filled) {
    if (!applyMix()) {
        return;
    }
    const QTransform& transform = painter_.transform();
    const QRectF bounds = transform.mapRect(path.controlPointRect());
    // What goes past the budget is not drawn; the reading stops after the record.
    if (filled && state_.brush.style != BsNull && afford(fillCost(path, bounds))) {
        fillPath(path, currentBrush());
    }
    // A refused fill leaves the budget exceeded, so the outline is then skipped as well. The low
    // four bits hold the line style, the rest cap and join.
    if (state_.pen.style % 16 != PsNull && !overBudget()) {
        strokeInPieces(path);
    }
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// Filling costs the area it covers, and the rasterizer walks every edge across the rows it spans.
qint64 WmfPlayer::fillCost(const QPainterPath& path, const QRectF& deviceBounds) const {
    const QTransform& transform = painter_.transform();
    const double side = std::max(device_.width(), device_.height());
    double edges = 0;
    QPointF last;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPointF at = transform.map(QPointF(path.elementAt(i)));
        if (!path.elementAt(i).isMoveTo()) {
            // Edges are measured as horizontal plus vertical distance in device pixels and capped
            // at twice the longer device side, so an edge running far outside counts for little
            // more than the visible part could. On a 200 by 100 device an edge of 10000 pixels
            // counts as 400.
            edges += std::min(std::abs(at.x() - last.x()) + std::abs(at.y() - last.y()), 2 * side);
        }
        last = at;
    }
    return coveredPixels(deviceBounds) + static_cast<qint64>(edges * kEdgeCost) +
           path.elementCount() * kFillSegmentCost;
}

// A wide pen costs what it covers along each segment, however the segments overlap; a long
// outline is drawn a piece at a time, so the budget is checked inside it: a piece past it is not
// drawn, nor anything after it.
void WmfPlayer::strokeInPieces(const QPainterPath& path) {
    const QTransform& transform = painter_.transform();
    // A wide pen reaches beyond the path by up to its width, at a mitred corner.
    const double reach = std::abs(state_.pen.width) *
                             std::max(std::abs(transform.m11()), std::abs(transform.m22())) +
                         1;
    const QPen pen = currentPen();
    const bool piecewise = path.elementCount() > kStrokePiece && onlyLines(path);
    if (!piecewise) {
        // Short paths and paths with curves are priced by the whole box around them and drawn in
        // one go or not at all.
        const QRectF bounds =
            transform.mapRect(path.controlPointRect()).adjusted(-reach, -reach, reach, reach);
        if (afford(coveredPixels(bounds) + path.elementCount() * kStrokeSegmentCost)) {
            painter_.strokePath(path, pen);
        }
        return;
    }
    QPainterPath piece;
    qint64 pieceCost = 0;
    QPointF last;
    const auto flush = [&] {
        // A piece without a segment costs nothing and counts as drawn, so just a real refusal
        // stops the loop.
        const bool drawn = piece.elementCount() < 2 || afford(pieceCost);
        if (drawn && piece.elementCount() >= 2) {
            painter_.strokePath(piece, pen);
        }
        piece = QPainterPath();
        pieceCost = 0;
        return drawn;
    };
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element& element = path.elementAt(i);
        const QPointF at(element.x, element.y);
        if (element.isMoveTo()) {
            if (!flush()) {
                return;
            }
            piece.moveTo(at);
        } else {
            const QLineF segment(transform.map(last), transform.map(at));
            const QRectF box = QRectF(segment.p1(), segment.p2())
                                   .normalized()
                                   .adjusted(-reach, -reach, reach, reach);
            // The cost is the smaller of the segment's visible box and its length times the pen's
            // reach on both sides. For a diagonal of 100 pixels and a reach of 3, the box is about
            // 5884 pixels but the strip (100 + 6) * 6 = 636, so 636 is charged.
            const double along = (segment.length() + 2 * reach) * (2 * reach);
            pieceCost += std::min(coveredPixels(box), static_cast<qint64>(std::ceil(along))) +
                         kStrokeSegmentCost;
            piece.lineTo(at);
            if (piece.elementCount() > kStrokePiece) {
                if (!flush()) {
                    return;
                }
                // The next piece starts where this one ended, so the outline has no gap.
                piece.moveTo(at);
            }
        }
        last = at;
    }
    // Draws what is left after the last cut; its result no longer matters because nothing follows.
    flush();
}

// The background goes down first, since a hatch brush paints just its lines.
void WmfPlayer::fillPath(const QPainterPath& path, const QBrush& brush) {
    // A hatch's gaps show the background colour unless the background mode is transparent.
    if (brush.style() >= Qt::HorPattern && brush.style() <= Qt::DiagCrossPattern &&
        state_.opaqueBackground) {
        painter_.fillPath(path, state_.bkColor);
    }
    painter_.fillPath(path, brush);
}

// False means the mode leaves the picture unchanged and nothing should be drawn. After true, the
// caller has to set the composition mode back when it is done.
bool WmfPlayer::applyMix() {
    QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
    switch (state_.rop2) {
        case R2Nop:
            return false;
        case R2Not:
            mode = QPainter::RasterOp_NotDestination;
            break;
        case R2XorPen:
            mode = QPainter::RasterOp_SourceXorDestination;
            break;
        case R2MaskPen:
            mode = QPainter::RasterOp_SourceAndDestination;
            break;
        case R2MergePen:
            mode = QPainter::RasterOp_SourceOrDestination;
            break;
        case R2NotCopyPen:
            mode = QPainter::RasterOp_NotSource;
            break;
        default:
            break;
    }
    painter_.setCompositionMode(mode);
    return true;
}

QPen WmfPlayer::currentPen() const {
    const WmfPen& pen = state_.pen;
    QColor color = pen.color;
    if (state_.rop2 == R2Black || state_.rop2 == R2White) {
        color = state_.rop2 == R2Black ? Qt::black : Qt::white;
    }
    QPen result(color, std::abs(pen.width));
    // GDI draws only thin pens dashed.
    static constexpr Qt::PenStyle kStyles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine,
                                               Qt::DashDotLine, Qt::DashDotDotLine};
    const int style = pen.style % 16;
    // The style check also keeps the table lookup in range. Style 0x0201 is a dash with flat ends
    // at width 1, but a solid line at width 3.
    result.setStyle(style < PsNull && std::abs(pen.width) <= 1 ? kStyles[style] : Qt::SolidLine);
    switch (pen.style & 0x0F00) {
        case 0x0100:
            result.setCapStyle(Qt::SquareCap);
            break;
        case 0x0200:
            result.setCapStyle(Qt::FlatCap);
            break;
        default:
            result.setCapStyle(Qt::RoundCap);
            break;
    }
    switch (pen.style & 0xF000) {
        case 0x1000:
            result.setJoinStyle(Qt::BevelJoin);
            break;
        case 0x2000:
            result.setJoinStyle(Qt::MiterJoin);
            break;
        default:
            result.setJoinStyle(Qt::RoundJoin);
            break;
    }
    return result;
}

QBrush WmfPlayer::currentBrush() const {
    const WmfBrush& brush = state_.brush;
    // These modes ignore the brush's colour and pattern, so a solid colour is returned before its
    // style is looked at.
    if (state_.rop2 == R2Black || state_.rop2 == R2White) {
        return QBrush(state_.rop2 == R2Black ? Qt::black : Qt::white);
    }
    switch (brush.style) {
        case BsSolid:
            return QBrush(brush.color);
        case BsHatched:
            return QBrush(brush.color, hatchStyle(brush.hatch));
        case BsDibPattern:
        case BsPattern:
            // A pattern that was not decoded leaves a null image, and the brush's plain colour is
            // used in its place.
            return brush.pattern.isNull() ? QBrush(brush.color)
                                          : deviceSized(QBrush(brush.pattern));
        default:
            return QBrush(Qt::NoBrush);
    }
}

// Pattern brushes repeat in device pixels, as on the screen the file was made for.
QBrush WmfPlayer::deviceSized(QBrush brush) const {
    const QTransform transform = painter_.transform();
    // The inverse scale cancels the painter's own. At a scale of 0.2 the brush grows five times,
    // so an 8 pixel tile spans 40 logical units, which is 8 device pixels again. A mirrored axis
    // is cancelled the same way.
    brush.setTransform(QTransform::fromScale(1 / transform.m11(), 1 / transform.m22()));
    return brush;
}

}  // namespace qtdesk
