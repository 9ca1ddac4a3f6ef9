/*
 * Turns the model's alignment into Qt flags; Left, like a value outside the enumerators, ends at
 * the last return.
 */
#include "platform/qt/host/alignment.h"

namespace qtdesk {

Qt::Alignment qtAlignment(platform::Alignment alignment) {
    switch (alignment) {
        case platform::Alignment::Right:
            return Qt::AlignRight | Qt::AlignVCenter;
        case platform::Alignment::Center:
            return Qt::AlignHCenter | Qt::AlignVCenter;
        case platform::Alignment::Left:
            break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

}  // namespace qtdesk
