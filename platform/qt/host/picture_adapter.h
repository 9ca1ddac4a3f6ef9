#pragma once

#include "platform/qt/host/control_adapter.h"

namespace qtdesk {

class PictureWidget;

// Picture boxes and images share one widget: the picture from the top-left corner, or scaled
// to the control where it stretches. The model sizes the control to its picture where the kind
// asks for that; the widget follows the control's rectangle.
class PictureAdapter : public ControlAdapter {
  protected:
    PictureAdapter(FormLink& link, platform::Control& control, QWidget* parent,
                   std::span<const platform::ControlProperty> own);

    void applyOwn(platform::ControlProperty property) override;
    bool clicksOnRelease() const override { return true; }

  private:
    PictureWidget* picture_;
};

// A picture box sizes itself to its picture when asked to.
class PictureBoxAdapter : public PictureAdapter {
  public:
    static constexpr platform::ControlProperty kOwn[] = {platform::ControlProperty::Border,
                                                         platform::ControlProperty::AutoSize,
                                                         platform::ControlProperty::Picture};

    PictureBoxAdapter(FormLink& link, platform::Control& control, QWidget* parent)
        : PictureAdapter(link, control, parent, kOwn) {}
};

// An image takes its picture's size unless it stretches the picture to its own.
class ImageAdapter : public PictureAdapter {
  public:
    static constexpr platform::ControlProperty kOwn[] = {platform::ControlProperty::Border,
                                                         platform::ControlProperty::Picture,
                                                         platform::ControlProperty::Stretch};

    ImageAdapter(FormLink& link, platform::Control& control, QWidget* parent)
        : PictureAdapter(link, control, parent, kOwn) {}
};

}  // namespace qtdesk
