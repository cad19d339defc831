/*
 * Turns mouse and key input on a KitPressable into clicked(). A left press marks it pressed, and a
 * release inside then calls activate(); Space, Return or Enter call it directly. activate() is the
 * one place that checks clickability and enabled state, so every path obeys both.
 */
#include "presentation/widgets/kit_pressable.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace keypip {

void KitPressable::setClickableState(bool clickable)
{
    m_clickable = clickable;
    setCursor(clickable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // A surface that is not clickable leaves the Tab order, and keyPressEvent also refuses it.
    setFocusPolicy(clickable ? Qt::StrongFocus : Qt::NoFocus);
    setProperty("keypipClickable", clickable);
    update();
}

void KitPressable::activate()
{
    if (m_clickable && isEnabled())
        emit clicked();
}

void KitPressable::mousePressEvent(QMouseEvent* event)
{
    if (m_clickable && event->button() == Qt::LeftButton) {
        m_pressed = true;
        update();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void KitPressable::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_clickable && m_pressed && event->button() == Qt::LeftButton) {
        m_pressed = false;
        update();
        // Releasing outside the rect cancels: the press is cleared and repainted, but nothing is
        // emitted.
        if (rect().contains(event->position().toPoint()))
            activate();
        event->accept();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void KitPressable::keyPressEvent(QKeyEvent* event)
{
    // Auto-repeat is ignored, so holding a key emits clicked() once.
    if (m_clickable && !event->isAutoRepeat() &&
        (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        activate();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void KitPressable::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    if (m_clickable)
        update();
}

void KitPressable::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    // Leaving always clears the press, so dragging out and back in, then releasing, does not
    // click.
    m_pressed = false;
    if (m_clickable)
        update();
}

} // namespace keypip
