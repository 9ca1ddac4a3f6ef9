#pragma once

#include <QColor>
#include <QImage>
#include <QRegion>
#include <QString>
#include <optional>
#include <set>
#include <variant>
#include <vector>

#include "platform/qt/pictures/byte_view.h"

namespace qtdesk {

struct WmfPen {
    int style = 0;
    int width = 0;  // logical units; 0 is one pixel whatever the scale
    QColor color = Qt::black;
};

struct WmfBrush {
    int style = 0;
    QColor color = Qt::white;
    int hatch = 0;
    QImage pattern;
};

struct WmfFont {
    int height = 0;  // logical units; negative gives the character height, positive the cell's
    int width = 0;
    int escapement = 0;  // tenths of a degree, counter-clockwise
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    QString face;
};

// Palettes and kinds we do not draw still take a slot, so later indices stay right.
struct WmfUnsupported {};

using WmfObject = std::variant<WmfUnsupported, WmfPen, WmfBrush, WmfFont, QRegion>;

QColor wmfColor(const ByteView& colorRef);
std::optional<WmfPen> parsePen(const ByteView& params);
std::optional<WmfBrush> parseBrush(const ByteView& params);
std::optional<WmfFont> parseFont(const ByteView& params);
QRegion parseRegion(const ByteView& params);

// The metafile's object table: a created object takes the lowest free index, as GDI gives it.
class WmfObjectTable {
  public:
    void create(WmfObject object);
    const WmfObject* find(int index) const;
    void remove(int index);

  private:
    std::vector<std::optional<WmfObject>> slots_;
    std::set<int> freed_;
};

}  // namespace qtdesk
