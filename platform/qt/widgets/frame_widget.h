#pragma once

#include <QColor>
#include <QGroupBox>
#include <optional>

namespace qtdesk {

// A frame that paints its own background, in its palette's window colour, except in the strip of
// its caption where controls beneath it lie: a coloured bar laid over a frame's corner stays
// visible, and the caption is drawn on it, in a colour of its own that the controls inside the
// frame do not inherit.
class FrameWidget : public QGroupBox {
    Q_OBJECT

  public:
    explicit FrameWidget(QWidget* parent);

    // Nothing: the style's colour.
    void setCaptionColour(std::optional<QColor> colour);
    std::optional<QColor> captionColour() const { return captionColour_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QRegion background() const;

    std::optional<QColor> captionColour_;
};

}  // namespace qtdesk
