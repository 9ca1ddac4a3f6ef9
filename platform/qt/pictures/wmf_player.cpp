/*
 * Plays metafile records one at a time: each record is charged, then either changes the device
 * context state or goes to the method that draws its kind. The painter holds its own transform and
 * clip, so changes to the window, map mode or clip are pushed to it at once, while pens, brushes,
 * fonts and colours are read from the state when something is drawn. The window and map mode
 * together give the logical-to-device transform. The clip is kept in device pixels and so stays
 * put when the window moves. Pixel and time charges add up across records, and overBudget reports
 * when they have gone too far.
 */
#include "platform/qt/pictures/wmf_player.h"

#include <cmath>

#include "platform/qt/pictures/picture_limits.h"

namespace qtdesk {
namespace {

constexpr int kMmIsotropic = 7;
constexpr int kBkTransparent = 1;
constexpr int kPolyFillWinding = 2;
// Beyond this many rectangles a clip is kept as its bounding box, so that a file of thousands of
// excluded rectangles cannot make each clip step slower than the last.
constexpr int kMaxClipRects = 1024;

// Extents stay within what 16-bit coordinates can give, so device coordinates fit an int.
bool usableExtent(const QSizeF& extent) {
    // The lower bound matters as much as the upper one, because updateTransform divides by the
    // extent. The sign is ignored here since a negative extent is a valid mirrored axis.
    constexpr double limit = 1 << 16;
    const double width = std::abs(extent.width());
    const double height = std::abs(extent.height());
    return width >= 1 && height >= 1 && width <= limit && height <= limit;
}

}  // namespace

// The starting window is the frame itself, so its top left corner lands on device pixel (0, 0) and
// its far corner on the device's far corner until a record changes the window. The frame needs a
// width and height other than zero, because updateTransform divides by them. The painter is held
// by reference and must outlive the player.
WmfPlayer::WmfPlayer(QPainter& painter, const QRectF& frame, const QSize& device)
    : painter_(painter), device_(device) {
    state_.windowOrg = frame.topLeft();
    state_.windowExt = frame.size();
    updateTransform();
}

bool WmfPlayer::play(const WmfRecord& record) {
    // A flat cost for each record makes a long run of records that draw nothing still use up the
    // budget.
    chargePixels(kMetafileRecordCost);
    switch (record.kind()) {
        case WmfFunction::SetWindowOrg:
        case WmfFunction::SetWindowExt:
        case WmfFunction::OffsetWindowOrg:
        case WmfFunction::ScaleWindowExt:
        case WmfFunction::SetMapMode:
            return playWindow(record);
        case WmfFunction::SaveDc:
            saveState();
            return true;
        case WmfFunction::RestoreDc:
            if (!record.hasWords(1)) {
                return false;
            }
            // The argument is read as signed, because a negative one has its own meaning in
            // restoreState.
            restoreState(record.word(0));
            return true;
        case WmfFunction::SetBkMode:
        case WmfFunction::SetPolyFillMode:
        case WmfFunction::SetRop2:
        case WmfFunction::SetTextAlign:
            if (!record.hasWords(1)) {
                return false;
            }
            if (record.kind() == WmfFunction::SetBkMode) {
                // Any value but kBkTransparent counts as opaque, including ones GDI does not
                // define.
                state_.opaqueBackground = record.uword(0) != kBkTransparent;
            } else if (record.kind() == WmfFunction::SetPolyFillMode) {
                state_.fillRule =
                    record.uword(0) == kPolyFillWinding ? Qt::WindingFill : Qt::OddEvenFill;
            } else if (record.kind() == WmfFunction::SetRop2) {
                state_.rop2 = record.uword(0);
            } else {
                state_.textAlign = record.uword(0);
            }
            return true;
        case WmfFunction::SetBkColor:
        case WmfFunction::SetTextColor:
            if (!record.hasWords(2)) {
                return false;
            }
            (record.kind() == WmfFunction::SetBkColor ? state_.bkColor : state_.textColor) =
                wmfColor(record.params);
            return true;
        case WmfFunction::SelectObject:
        case WmfFunction::DeleteObject:
        case WmfFunction::CreatePenIndirect:
        case WmfFunction::CreateBrushIndirect:
        case WmfFunction::CreateFontIndirect:
        case WmfFunction::CreatePalette:
        case WmfFunction::CreatePatternBrush:
        case WmfFunction::CreateRegion:
            return playObjectRecord(record);
        case WmfFunction::DibCreatePatternBrush:
            return playCreatePatternBrush(record);
        case WmfFunction::IntersectClipRect:
        case WmfFunction::ExcludeClipRect:
        case WmfFunction::SelectClipRegion:
            return playClip(record);
        case WmfFunction::MoveTo:
        case WmfFunction::LineTo:
        case WmfFunction::Polyline:
        case WmfFunction::Polygon:
            return playLines(record);
        case WmfFunction::Rectangle:
        case WmfFunction::RoundRect:
        case WmfFunction::Ellipse:
            return playShape(record);
        case WmfFunction::Arc:
        case WmfFunction::Pie:
        case WmfFunction::Chord:
            return playArc(record);
        case WmfFunction::PolyPolygon:
            return playPolyPolygon(record);
        case WmfFunction::FillRegion:
        case WmfFunction::PaintRegion:
        case WmfFunction::FrameRegion:
        case WmfFunction::InvertRegion:
            return playRegion(record);
        case WmfFunction::SetPixel:
            return playSetPixel(record);
        case WmfFunction::TextOut:
            return playTextOut(record);
        case WmfFunction::ExtTextOut:
            return playExtTextOut(record);
        case WmfFunction::PatBlt:
            return playPatBlt(record);
        case WmfFunction::DibBitBlt:
        case WmfFunction::DibStretchBlt:
        case WmfFunction::StretchDib:
        case WmfFunction::SetDibToDev:
            return playBlit(record);
        default:
            // Palettes, escapes, mapper flags and the like change nothing we draw.
            return true;
    }
}

bool WmfPlayer::playWindow(const WmfRecord& record) {
    if (record.kind() == WmfFunction::SetMapMode) {
        if (!record.hasWords(1)) {
            return false;
        }
        // The mode is stored as it comes, but updateTransform treats just kMmIsotropic specially;
        // under the other modes each axis keeps its own scale.
        state_.mapMode = record.uword(0);
        updateTransform();
        return true;
    }
    if (!record.hasWords(record.kind() == WmfFunction::ScaleWindowExt ? 4 : 2)) {
        return false;
    }
    // Words come in reverse order of the GDI call's arguments, so y is before x. For
    // ScaleWindowExt this value is not used, and the words are read again below.
    const QPointF value(record.word(1), record.word(0));
    switch (record.kind()) {
        case WmfFunction::SetWindowOrg:
            state_.windowOrg = value;
            break;
        case WmfFunction::OffsetWindowOrg:
            state_.windowOrg += value;
            break;
        case WmfFunction::SetWindowExt:
            // GDI refuses an empty extent and keeps the one it had.
            if (value.x() != 0 && value.y() != 0) {
                state_.windowExt = QSizeF(value.x(), value.y());
            }
            break;
        default:
            // Scale factors come as y denominator, y numerator, x denominator, x numerator.
            if (record.word(0) != 0 && record.word(2) != 0) {
                // With an extent 1000 wide, an x numerator of 1 and a denominator of 2, this gives
                // 500. The multiplication comes first and runs in double, so nothing is cut off as
                // integer division would do.
                const QSizeF scaled(state_.windowExt.width() * record.word(3) / record.word(2),
                                    state_.windowExt.height() * record.word(1) / record.word(0));
                // Repeated scaling could shrink the extent towards zero or grow it without end. A
                // result out of range is dropped and the last good extent stays: 1000 scaled by
                // 1/2000 would be 0.5, so it remains 1000.
                if (usableExtent(scaled)) {
                    state_.windowExt = scaled;
                }
            }
            break;
    }
    updateTransform();
    return true;
}

bool WmfPlayer::playObjectRecord(const WmfRecord& record) {
    switch (record.kind()) {
        case WmfFunction::SelectObject:
        case WmfFunction::DeleteObject:
            if (!record.hasWords(1)) {
                return false;
            }
            if (record.kind() == WmfFunction::SelectObject) {
                select(record.uword(0));
            } else {
                // Removing frees the table's index for a later create; a pen, brush or font
                // already selected lives on as a copy in the state.
                objects_.remove(record.uword(0));
            }
            return true;
        case WmfFunction::CreatePenIndirect:
            if (std::optional<WmfPen> pen = parsePen(record.params)) {
                objects_.create(*pen);
                return true;
            }
            return false;
        case WmfFunction::CreateBrushIndirect:
            if (std::optional<WmfBrush> brush = parseBrush(record.params)) {
                objects_.create(*brush);
                return true;
            }
            return false;
        case WmfFunction::CreateFontIndirect:
            if (std::optional<WmfFont> font = parseFont(record.params)) {
                objects_.create(*font);
                return true;
            }
            return false;
        case WmfFunction::CreateRegion:
            objects_.create(parseRegion(record.params));
            return true;
        default:
            // The slot is taken even though nothing can be drawn with it, since later records
            // refer to objects by index.
            objects_.create(WmfUnsupported{});
            return true;
    }
}

// The kind of the object found decides which part of the state it replaces. An index with no
// object, or one of a kind we do not draw, leaves the state as it was.
void WmfPlayer::select(int index) {
    const WmfObject* object = objects_.find(index);
    if (object == nullptr) {
        return;
    }
    // The state keeps copies: metafiles often delete an object while it is still selected.
    if (const auto* pen = std::get_if<WmfPen>(object)) {
        state_.pen = *pen;
    } else if (const auto* brush = std::get_if<WmfBrush>(object)) {
        state_.brush = *brush;
    } else if (const auto* font = std::get_if<WmfFont>(object)) {
        state_.font = *font;
    } else if (const auto* region = std::get_if<QRegion>(object)) {
        // Regions are stored in logical units, so the transform in force at the moment of
        // selection fixes where the clip lies on the device.
        setClip(painter_.transform().map(*region));
    }
}

bool WmfPlayer::playClip(const WmfRecord& record) {
    if (record.kind() == WmfFunction::SelectClipRegion) {
        if (!record.hasWords(1)) {
            return false;
        }
        const WmfObject* object = objects_.find(record.uword(0));
        const auto* region = object != nullptr ? std::get_if<QRegion>(object) : nullptr;
        // An index that does not name a region removes the clip altogether, where select would
        // leave it unchanged.
        setClip(region != nullptr ? std::optional(painter_.transform().map(*region))
                                  : std::nullopt);
        return true;
    }
    if (!record.hasWords(4)) {
        return false;
    }
    const QRect rect = deviceRect(
        QRectF(QPointF(record.word(3), record.word(2)), QPointF(record.word(1), record.word(0))));
    // With no clip set, the whole device is the starting area, which gives an excluded rectangle
    // something to be cut out of.
    const QRegion current = state_.clip.value_or(QRegion(QRect(QPoint(0, 0), device_)));
    setClip(record.kind() == WmfFunction::IntersectClipRect ? current.intersected(rect)
                                                            : current.subtracted(rect));
    return true;
}

void WmfPlayer::saveState() {
    // Saves beyond the limit are ignored, so a file of endless saves cannot grow the stack without
    // bound.
    if (static_cast<int>(saved_.size()) < kMaxMetafileSavedStates) {
        saved_.push_back(state_);
    }
}

// A negative argument counts back from the latest save, a positive one names a save by number.
void WmfPlayer::restoreState(int which) {
    const int count = static_cast<int>(saved_.size());
    // With three saves, -1 gives index 2, the latest, and 1 gives index 0, the first. An argument
    // of 0 gives -1 and is ignored, as is any other number outside the stack.
    const int keep = which < 0 ? count + which : which - 1;
    if (keep < 0 || keep >= count) {
        return;
    }
    state_ = saved_[static_cast<std::size_t>(keep)];
    // The restored save goes too, along with those made after it, so the next -1 reaches the one
    // before it.
    saved_.resize(static_cast<std::size_t>(keep));
    // Replacing the state does not touch the painter, so its transform and clip have to be set
    // again from the restored values.
    updateTransform();
    setClip(state_.clip);
}

// Must run after each change to the window or map mode, as drawing relies on the painter's own
// transform.
void WmfPlayer::updateTransform() {
    double sx = device_.width() / state_.windowExt.width();
    double sy = device_.height() / state_.windowExt.height();
    if (state_.mapMode == kMmIsotropic) {
        // The smaller scale serves both axes so that the picture keeps its proportions and fits. A
        // 200 by 100 device with a 1000 by 1000 window gives 0.2 and 0.1, so both become 0.1.
        // Signs are put back to keep a mirrored axis mirrored.
        const double scale = std::min(std::abs(sx), std::abs(sy));
        sx = std::copysign(scale, sx);
        sy = std::copysign(scale, sy);
    }
    // The translation sends the window origin to device (0, 0): x * sx - origin * sx is zero when
    // x is the origin.
    painter_.setTransform(
        QTransform(sx, 0, 0, sy, -state_.windowOrg.x() * sx, -state_.windowOrg.y() * sy));
}

// The clip comes by value, so restoreState can pass the state's own clip although it is replaced
// here.
void WmfPlayer::setClip(std::optional<QRegion> clip) {
    if (clip && clip->rectCount() > kMaxClipRects) {
        clip = QRegion(clip->boundingRect());
    }
    state_.clip = std::move(clip);
    // No clip and an empty clip differ: without one the whole device is drawn on, while an empty
    // region hides everything.
    if (!state_.clip) {
        painter_.setClipping(false);
        return;
    }
    // The clip is kept in device pixels, so it is set with no transform in the way.
    const QTransform transform = painter_.transform();
    painter_.resetTransform();
    painter_.setClipRegion(*state_.clip);
    painter_.setTransform(transform);
}

// Rounds outwards to whole pixels, so a span from 1.2 to 3.4 covers pixels 1 to 3. Mirrored
// transforms still give a rectangle with positive sides.
QRect WmfPlayer::deviceRect(const QRectF& logical) const {
    return painter_.transform().mapRect(logical.normalized()).toAlignedRect();
}

bool WmfPlayer::overBudget() const {
    return cost_ > kMetafileDrawBudget || timedOut_;
}

qint64 WmfPlayer::coveredPixels(const QRectF& device) const {
    const QRectF drawn = device.normalized().intersected(QRectF(QPointF(0, 0), QSizeF(device_)));
    // Rounds up, so a visible part smaller than a pixel still costs 1. A rectangle with no width
    // or height costs nothing here.
    return drawn.isEmpty() ? 0 : static_cast<qint64>(std::ceil(drawn.width() * drawn.height()));
}

void WmfPlayer::charge(const QRectF& device) {
    chargePixels(coveredPixels(device));
}

// Negative amounts count as zero, so a charge can never give budget back. The sum stops one above
// the budget, which is just enough for overBudget to see it as exceeded.
void WmfPlayer::chargePixels(qint64 pixels) {
    // Saturates: past the budget the count no longer matters.
    cost_ = std::min(cost_ + std::max<qint64>(pixels, 0), kMetafileDrawBudget + 1);
    // Reading the thread's clock is a system call: once every few charges is often enough.
    constexpr unsigned kChargesPerLook = 32;
    if (++charges_ % kChargesPerLook == 0) {
        timedOut_ = clock_.elapsedMs() > kMetafileDrawTimeMs;
    }
}

// The charge stays even when the answer is false, so later drawings are refused as well. The clock
// is read on each call rather than every 32nd, since a single large drawing can take long; once
// time has run out it is not read again here.
bool WmfPlayer::afford(qint64 pixels) {
    chargePixels(pixels);
    timedOut_ = timedOut_ || clock_.elapsedMs() > kMetafileDrawTimeMs;
    return !overBudget();
}

}  // namespace qtdesk
