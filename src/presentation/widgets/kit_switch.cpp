/*
 * Implements a checkable on/off switch whose whole look is driven by one thumb position, from 0
 * (off) to 1 (on). Each toggle calls animateTo. When the switch is hidden or animations are
 * disabled, animateTo jumps straight to the end; otherwise it runs a 150 ms eased animation from
 * the current position, and each step stores the position and repaints. paintEvent blends the
 * track, border, thumb and check colours by that position. It scales all geometry by the theme's
 * icon size over 24.
 */
#include "presentation/widgets/kit_switch.h"

#include "core/theme/app_theme.h"
#include "core/theme/desktop_appearance.h"
#include "presentation/widgets/kit_accessibility.h"
#include "presentation/widgets/kit_paint.h"
#include "presentation/widgets/material_icons.h"

#include <QPainter>
#include <QVariantAnimation>

#include <cmath>

namespace keypip {

KitSwitch::KitSwitch(const QString& accessibleLabel, QWidget* parent) : QAbstractButton(parent)
{
    setAccessibleRole(this, QAccessible::CheckBox);
    setText(accessibleLabel);
    setCheckable(true);
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    followTheme(this);
    m_animation = new QVariantAnimation(this);
    m_animation->setDuration(150);
    m_animation->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_position = v.toDouble();
        update();
    });
    // toggled fires on every change of the checked state, including setChecked from code, so the
    // thumb follows programmatic changes too.
    connect(this, &QAbstractButton::toggled, this, &KitSwitch::animateTo);
}

void KitSwitch::animateTo(bool on)
{
    const double target = on ? 1.0 : 0.0;
    // Stopping first means a reversal in mid-slide starts from where the thumb is now, instead of
    // letting the old run finish.
    m_animation->stop();
    if (!isVisible() || !animationsEnabled()) {
        m_position = target;
        update();
        return;
    }
    m_animation->setStartValue(m_position);
    m_animation->setEndValue(target);
    m_animation->start();
}

QSize KitSwitch::sizeHint() const
{
    const double s = AppTheme::current().iconSize / 24.0;
    // The track is 52×32 at scale 1, plus 8 px of room around it for the hover halo and focus
    // ring. An icon size of 24 gives 60×40.
    return {int(std::ceil(52 * s)) + 8, int(std::ceil(32 * s)) + 8};
}

bool KitSwitch::hitButton(const QPoint& pos) const
{
    // The whole widget accepts clicks, including the margin around the track.
    return rect().contains(pos);
}

void KitSwitch::paintEvent(QPaintEvent*)
{
    const AppTheme& t = AppTheme::current();
    const KeypipColors colors = keypipColors(t);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = t.iconSize / 24.0;
    const QSizeF trackSize(52 * s, 32 * s);
    const QRectF track(QPointF((width() - trackSize.width()) / 2, (height() - trackSize.height()) / 2),
                       trackSize);
    const double r = track.height() / 2;
    const double pos = m_position;

    const QColor offTrack = t.isDark() ? lerpColor(colors.surface, Qt::white, 0.08)
                                       : lerpColor(colors.background, colors.textSecondary, 0.12);
    // Fill, border and thumb all blend by pos. The border's alpha falls from 0.9 at off to 0 at
    // on.
    QColor trackFill = lerpColor(offTrack, t.filledButton.background, pos);
    QColor border = withAlpha(colors.textSecondary, (1 - pos) * 0.9);
    QColor thumb = lerpColor(colors.textSecondary, t.isDark() ? t.colorScheme.onPrimary : Qt::white, pos);
    if (!isEnabled()) {
        // When disabled, the track is filled only when the switch is mostly on; otherwise it shows
        // just a faint outline.
        trackFill = pos > 0.5 ? withAlpha(colors.textPrimary, 0.12) : Qt::transparent;
        border = withAlpha(colors.textPrimary, pos > 0.5 ? 0 : 0.12);
        thumb = withAlpha(colors.textPrimary, 0.38);
    }
    const QPainterPath shape = roundedRect(track, r);
    p.fillPath(shape, trackFill);
    // Skips the outline once it has fully faded, as at pos 1 or when disabled and on.
    if (border.alpha() > 0) {
        p.setPen(QPen(border, 2 * s));
        // Inset by s so that the 2s-wide pen stays inside the filled track.
        p.drawPath(roundedRect(track.adjusted(s, s, -s, -s), r - s));
    }

    // The thumb grows from 16 to 24 (28 while pressed) and slides across.
    const double d = (isDown() ? 28 : 16 + 8 * pos) * s;
    // The thumb centre runs from left + r to right − r, so it sits in the end caps at 0 and 1.
    const double cx = track.left() + r + (track.width() - 2 * r) * pos;
    const QRectF knob(cx - d / 2, track.center().y() - d / 2, d, d);
    p.setPen(Qt::NoPen);
    // The halo's radius is 4s larger than the thumb's.
    if (isEnabled() && (underMouse() || isDown())) {
        p.setBrush(withAlpha(pos > 0.5 ? t.filledButton.background : colors.textSecondary, 0.16));
        p.drawEllipse(knob.center(), d / 2 + 4 * s, d / 2 + 4 * s);
    }
    // The drop shadow appears only once the switch is past halfway and enabled.
    if (pos > 0.5 && isEnabled())
        paintShadow(p, knob, d / 2, 3, QPointF(0, 1), withAlpha(Qt::black, 0.18));
    p.setPen(Qt::NoPen);
    p.setBrush(thumb);
    p.drawEllipse(knob);
    // The check fades in over positions 0.6 to 1; at pos 0.8 its alpha is 0.5.
    if (pos > 0.6) {
        const QColor check = isEnabled() ? t.onTonalFill() : t.disabledText();
        MaterialIcons::paint(p, knob, QStringLiteral("check"),
                             withAlpha(check, std::min(1.0, (pos - 0.6) / 0.4)), 16 * s);
    }
    if (hasVisibleFocus(this))
        paintFocusRing(p, track, r, t.colorScheme.primary);
}

} // namespace keypip
