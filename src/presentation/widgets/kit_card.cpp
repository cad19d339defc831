/*
 * Implements a themed card surface whose padding, painting and click behaviour all read the
 * current AppTheme. The constructor builds the body column and reapplies padding on every theme
 * change, so margins follow the text scale. Painting layers shadow, fill, optional rim or outline,
 * hover or press tint and focus ring, in that order, over a body inset by kShadowMargin. A left
 * press sets m_pressed. A release inside the card, or Space/Return/Enter, calls activate(), which
 * emits clicked() only when the card is clickable and enabled. Leaving the card clears the press.
 */
#include "presentation/widgets/kit_card.h"

#include "core/theme/theme_notifier.h"
#include "presentation/widgets/kit_accessibility.h"
#include "presentation/widgets/kit_paint.h"

#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace keypip {

KitCard::KitCard(QWidget* parent) : QWidget(parent)
{
    ensureKitInstalled();
    // Hover repaints on enter and leave are what let paintEvent use underMouse() for the hover
    // tint and the raised elevation.
    setAttribute(Qt::WA_Hover);
    m_body = new QVBoxLayout(this);
    m_body->setSpacing(12);
    // Must follow the creation of m_body, because applyPadding dereferences it.
    applyPadding();
    followTheme(this);
    connect(&ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, &KitCard::applyPadding);
}

void KitCard::setStyle(Style style)
{
    m_style = style;
    update();
}

void KitCard::setPadding(double px)
{
    m_padding = px;
    applyPadding();
}

void KitCard::setFill(const QColor& color)
{
    m_fill = color;
    update();
}

void KitCard::setClickable(bool clickable)
{
    m_clickable = clickable;
    setCursor(clickable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setFocusPolicy(clickable ? Qt::StrongFocus : Qt::NoFocus);
    setProperty("keypipClickable", clickable);
    setAccessibleRole(this, clickable ? QAccessible::Button : QAccessible::Grouping);
    update();
}

void KitCard::activate()
{
    if (m_clickable && isEnabled())
        emit clicked();
}

void KitCard::applyPadding()
{
    // The shadow margin is added inside the layout margins, so content never covers the shadow
    // area. With padding 20 at a scale of 1.1, lround(22) + 6 gives 28 on every side.
    const int pad = int(std::lround(AppTheme::current().scaled(m_padding))) + kShadowMargin;
    const QMargins margins(pad, pad, pad, pad);
    // Skipping equal margins avoids a needless relayout when a theme change leaves the scaled
    // padding as it was.
    if (m_body->contentsMargins() != margins)
        m_body->setContentsMargins(margins);
}

void KitCard::paintEvent(QPaintEvent*)
{
    const AppTheme& t = AppTheme::current();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Top inset is 5 and bottom inset is 7, so the body sits one pixel high and leaves a little
    // more room for the shadow below.
    const QRectF body =
        QRectF(rect()).adjusted(kShadowMargin, kShadowMargin - 1, -kShadowMargin, -kShadowMargin - 1);
    const double radius = t.card.radius;
    QColor fill = m_fill.isValid() ? m_fill : t.card.color;
    // Only when no custom fill is set does the filled style blend the panel colour 12% (dark) or
    // 8% (light) toward the primary colour.
    if (m_style == Style::filled && !m_fill.isValid())
        fill = lerpColor(keypipColors(t).panelFill, t.colorScheme.primary, t.isDark() ? 0.12 : 0.08);

    if (m_style == Style::elevated) {
        // Dark themes get no shadow from the theme; a faint rim keeps the edge.
        if (t.card.elevation > 0)
            paintElevation(p, body, radius, t.card.elevation + (m_clickable && underMouse() ? 1 : 0),
                           t.card.shadowColor);
    }
    const QPainterPath shape = roundedRect(body, radius);
    p.fillPath(shape, fill);
    // The half-pixel inset and radius make the 1-px pen fall on whole pixels just inside the fill.
    if (m_style == Style::outlined || (t.isDark() && m_style == Style::elevated)) {
        p.setPen(QPen(m_style == Style::outlined ? t.outline() : withAlpha(Qt::white, 0.06), 1));
        p.drawPath(roundedRect(body.adjusted(0.5, 0.5, -0.5, -0.5), radius - 0.5));
    }
    // Drawn over the fill, so it tints any custom colour too: 8% of the text colour while pressed,
    // 4% while hovered.
    if (m_clickable && isEnabled() && (m_pressed || underMouse()))
        p.fillPath(shape, withAlpha(keypipColors(t).textPrimary, m_pressed ? 0.08 : 0.04));
    if (m_clickable && hasVisibleFocus(this))
        paintFocusRing(p, body, radius, t.colorScheme.primary);
}

void KitCard::mousePressEvent(QMouseEvent* event)
{
    // Accepting keeps the release with this card so m_pressed is resolved there.
    if (m_clickable && event->button() == Qt::LeftButton) {
        m_pressed = true;
        update();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void KitCard::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_clickable && m_pressed && event->button() == Qt::LeftButton) {
        m_pressed = false;
        update();
        // A release outside the card cancels the click but still clears the pressed tint.
        if (rect().contains(event->position().toPoint()))
            activate();
        event->accept();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void KitCard::keyPressEvent(QKeyEvent* event)
{
    // Auto-repeat is ignored so holding a key activates once.
    if (m_clickable && !event->isAutoRepeat() &&
        (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        activate();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void KitCard::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    if (m_clickable)
        update();
}

void KitCard::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    // Dropping the press here means a press dragged out of the card never activates on release,
    // even if the pointer comes back.
    m_pressed = false;
    if (m_clickable)
        update();
}

} // namespace keypip
