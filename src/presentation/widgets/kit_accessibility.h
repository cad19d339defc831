#pragma once

#include <QAccessible>

class QWidget;

namespace keypip {

// Installs, once, what the kit needs from the application: the accessibility factory
// for kit widgets whose role Qt cannot guess (page tabs, list items, progress, pictures,
// dialogs) and the tracker that tells keyboard focus from mouse focus.
void ensureKitInstalled();

// Gives `widget` an accessible role; its name is its accessibleName() (or its button
// text), its state follows enabled/checked, and clickable ones offer "press".
void setAccessibleRole(QWidget* widget, QAccessible::Role role);

} // namespace keypip
