#include "platform/qt/host/list_entries.h"

#include "platform/qt/host/conversions.h"

namespace qtdesk {

QStringList listEntries(const platform::Control& control) {
    QStringList list;
    list.reserve(static_cast<qsizetype>(control.entries().size()));
    for (const auto& entry : control.entries())
        list << qs(entry);
    return list;
}

}  // namespace qtdesk
