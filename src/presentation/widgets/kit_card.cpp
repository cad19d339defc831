#include "presentation/widgets/kit_card.h"

#include "core/theme/theme_notifier.h"
#include "presentation/widgets/kit_accessibility.h"
#include "presentation/widgets/kit_paint.h"

#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace keypip {

KitCard::KitCard(QWidget* parent) : KitPressable(parent)
{
    ensureKitInstalled();
    setAttribute(Qt::WA_Hover);
    m_body = new QVBoxLayout(this);
    m_body->setSpacing(12);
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
    setClickableState(clickable);
    setAccessibleRole(this, clickable ? QAccessible::Button : QAccessible::Grouping);
}

void KitCard::applyPadding()
{
    const int pad = int(std::lround(AppTheme::current().scaled(m_padding))) + kShadowMargin;
    const QMargins margins(pad, pad, pad, pad);
    if (m_body->contentsMargins() != margins)
        m_body->setContentsMargins(margins);
}

void KitCard::paintEvent(QPaintEvent*)
{
    const AppTheme& t = AppTheme::current();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF body =
        QRectF(rect()).adjusted(kShadowMargin, kShadowMargin - 1, -kShadowMargin, -kShadowMargin - 1);
    const double radius = t.card.radius;
    QColor fill = m_fill.isValid() ? m_fill : t.card.color;
    if (m_style == Style::filled && !m_fill.isValid())
        fill = lerpColor(keypipColors(t).panelFill, t.colorScheme.primary, t.isDark() ? 0.12 : 0.08);

    if (m_style == Style::elevated) {
        // Dark themes get no shadow from the theme; a faint rim keeps the edge.
        if (t.card.elevation > 0)
            paintElevation(p, body, radius, t.card.elevation + (isClickable() && underMouse() ? 1 : 0),
                           t.card.shadowColor);
    }
    const QPainterPath shape = roundedRect(body, radius);
    p.fillPath(shape, fill);
    if (m_style == Style::outlined || (t.isDark() && m_style == Style::elevated)) {
        p.setPen(QPen(m_style == Style::outlined ? t.outline() : withAlpha(Qt::white, 0.06), 1));
        p.drawPath(roundedRect(body.adjusted(0.5, 0.5, -0.5, -0.5), radius - 0.5));
    }
    if (isClickable() && isEnabled() && (isPressed() || underMouse()))
        p.fillPath(shape, withAlpha(keypipColors(t).textPrimary, isPressed() ? 0.08 : 0.04));
    if (isClickable() && hasVisibleFocus(this))
        paintFocusRing(p, body, radius, t.colorScheme.primary);
}

} // namespace keypip
