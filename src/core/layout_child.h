#pragma once

#include <QLayout>
#include <QWidget>

namespace keypip {

// For wrappers that show one child in their layout: `child` (or nothing) takes the place
// of the one in `slot`, which is removed and deleted later. False when it is there already.
template <typename Slot> bool replaceLayoutChild(QWidget& host, Slot& slot, QWidget* child)
{
    if (slot == child)
        return false;
    if (slot) {
        host.layout()->removeWidget(slot);
        slot->deleteLater();
    }
    slot = child;
    if (child)
        host.layout()->addWidget(child);
    return true;
}

} // namespace keypip
