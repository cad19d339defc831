/*
 * Gives kit widgets an accessibility interface chosen by a role stored in a dynamic property, and
 * records on each widget whether its focus came from the keyboard. setAccessibleRole writes the
 * property and drops any cached interface with another role. The factory installed by
 * ensureKitInstalled then builds a KitAccessible on the next query.
 */
#include "presentation/widgets/kit_accessibility.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QApplication>
#include <QFocusEvent>
#include <QWidget>

namespace keypip {

namespace {

// Dynamic property holding the role as an int; when it is absent, Qt's default interface is used.
const char* const kRoleProperty = "keypipAccessibleRole";

class KitAccessible : public QAccessibleWidget {
public:
    KitAccessible(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            // An explicit accessible name wins, and buttons fall back to their text.
            QString name = widget()->accessibleName();
            if (name.isEmpty()) {
                if (auto* button = qobject_cast<QAbstractButton*>(widget()))
                    name = button->text();
            }
            return name;
        }
        if (t == QAccessible::Description)
            return widget()->accessibleDescription();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (auto* button = qobject_cast<QAbstractButton*>(widget())) {
            // Checkable buttons report their checked state also as selected.
            if (button->isCheckable()) {
                s.checkable = true;
                s.checked = button->isChecked();
                s.selectable = true;
                s.selected = button->isChecked();
            }
            if (button->isDown())
                s.pressed = true;
        }
        if (role() == QAccessible::Dialog)
            s.modal = true;
        return s;
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        // Buttons, and other widgets flagged with "keypipClickable", offer press only while
        // enabled.
        if (qobject_cast<QAbstractButton*>(widget()) && widget()->isEnabled())
            names.prepend(pressAction());
        else if (widget()->property("keypipClickable").toBool() && widget()->isEnabled())
            names.prepend(pressAction());
        return names;
    }

    void doAction(const QString& name) override
    {
        if (name == pressAction() && widget()->isEnabled()) {
            if (auto* button = qobject_cast<QAbstractButton*>(widget())) {
                button->click();
                return;
            }
            // Widgets that are not buttons are activated through a meta-object method named
            // "activate".
            QMetaObject::invokeMethod(widget(), "activate");
            return;
        }
        QAccessibleWidget::doAction(name);
    }
};

QAccessibleInterface* kitFactory(const QString& className, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    // Qt queries factories once per class name, walking up the class hierarchy. Matching only the
    // object's own class answers the first query, so each widget gets one interface.
    if (!widget || className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    const QVariant role = widget->property(kRoleProperty);
    if (!role.isValid())
        return nullptr;
    return new KitAccessible(widget, QAccessible::Role(role.toInt()));
}

// Remembers whether a widget got focus from the keyboard, so only then a ring shows.
class FocusTracker : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            // Tab, Backtab and shortcuts count as keyboard focus; any other focus reason clears
            // the flag.
            const bool keyboard = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                                  reason == Qt::ShortcutFocusReason;
            watched->setProperty("keypipKeyboardFocus", keyboard);
        }
        // The filter never consumes the event.
        return false;
    }
};

} // namespace

void ensureKitInstalled()
{
    static bool installed = false;
    // Without an application nothing is installed and the flag stays false, so a later call tries
    // again.
    if (installed || !QCoreApplication::instance())
        return;
    installed = true;
    QAccessible::installFactory(kitFactory);
    QCoreApplication::instance()->installEventFilter(new FocusTracker(QCoreApplication::instance()));
}

void setAccessibleRole(QWidget* widget, QAccessible::Role role)
{
    ensureKitInstalled();
    widget->setProperty(kRoleProperty, int(role));
    // Setting a button's text already made (and cached) Qt's own interface; replace it.
    if (QAccessibleInterface* existing = QAccessible::queryAccessibleInterface(widget)) {
        // Deleting the stale interface makes the next query go through the factory with the new
        // role.
        if (existing->role() != role)
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(existing));
    }
}

} // namespace keypip
