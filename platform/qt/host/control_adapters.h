#pragma once

#include <memory>

#include "platform/control.h"

class QWidget;

namespace qtdesk {

class ControlAdapter;
class FormLink;

// The adapter of the control's kind, with its widget made in the parent; none for the clipboard
// watcher, which has no widget.
std::unique_ptr<ControlAdapter> makeAdapter(FormLink& link, platform::Control& control,
                                            QWidget* parent);

// Whether the widget of this control shows the property, before the widget is made too. A
// clipboard watcher shows nothing.
bool showsProperty(const platform::Control& control, platform::ControlProperty property);

// Names for reports: "a label", "Caption".
const char* kindName(platform::ControlKind kind);
const char* propertyName(platform::ControlProperty property);

}  // namespace qtdesk
