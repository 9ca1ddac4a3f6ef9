#pragma once

#include <QStringList>

#include "platform/control.h"

namespace qtdesk {

// The entries of a drive, folder or file list as the widget shows them.
QStringList listEntries(const platform::Control& control);

}  // namespace qtdesk
