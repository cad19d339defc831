/*
 * Keeps three themes: the one in force, the start of a blend and its goal. setTheme either
 * publishes the goal at once or runs a linear 0→1 animation whose frames publish blended themes.
 * setUiScale writes text scale and icon size into these themes without animating. publish stores
 * the theme, optionally pushes palette, font and style to QApplication, and emits themeChanged;
 * structural publishes go through even when the theme is unchanged.
 */
#include "core/theme/theme_notifier.h"

#include "core/theme/keypip_style.h"

#include <QApplication>
#include <QVariantAnimation>

namespace keypip {

ThemeNotifier& ThemeNotifier::instance()
{
    static ThemeNotifier* notifier = new ThemeNotifier; // lives for the process
    return *notifier;
}

ThemeNotifier::ThemeNotifier()
    : m_theme(AppTheme::forAgeBand(AgeBand::junior, Brightness::light, VisualThemeStyle::standard)),
      m_from(m_theme), m_target(m_theme)
{
}

bool ThemeNotifier::isAnimating() const
{
    return m_animation && m_animation->state() == QAbstractAnimation::Running;
}

void ThemeNotifier::setTheme(const AppTheme& theme, int animateMs)
{
    // Scale and icon size always come from the current target, so only setUiScale can change them.
    AppTheme next = theme;
    next.textScale = m_target.textScale;
    next.iconSize = m_target.iconSize;
    // Re-setting the same target during a running animation restarts the blend from the colours
    // now shown.
    if (next == m_target && !isAnimating() && m_published)
        return;
    // Starting from the theme on screen (possibly mid-blend) avoids a jump when the target changes
    // during an animation.
    m_from = m_theme;
    m_target = next;
    if (animateMs <= 0 || m_from == m_target) {
        if (m_animation)
            m_animation->stop();
        publish(m_target, true);
        return;
    }
    // The animation is created on first use, owned by this object, and reused for later blends.
    if (!m_animation) {
        m_animation = new QVariantAnimation(this);
        m_animation->setStartValue(0.0);
        m_animation->setEndValue(1.0);
        m_animation->setEasingCurve(QEasingCurve::Linear);
        connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            const double t = v.toDouble();
            // The last frame publishes the exact target instead of a lerp at 1.0.
            if (t >= 1.0)
                publish(m_target, false);
            else
                publish(AppTheme::lerp(m_from, m_target, t), false);
        });
        // Publishing the target again here emits nothing extra, because publish drops an equal,
        // non-structural theme.
        connect(m_animation, &QVariantAnimation::finished, this, [this] { publish(m_target, false); });
    }
    m_animation->stop();
    m_animation->setDuration(animateMs);
    // Radii and the style sheet move at once; colours follow the animation frames.
    AppTheme first = AppTheme::lerp(m_from, m_target, 0.0);
    first.card.radius = m_target.card.radius;
    first.input.radius = m_target.input.radius;
    publish(first, true);
    m_animation->start();
}

void ThemeNotifier::setUiScale(double textScale, double iconSize)
{
    if (m_target.textScale == textScale && m_target.iconSize == iconSize)
        return;
    m_target.textScale = textScale;
    m_target.iconSize = iconSize;
    // m_from is updated too, so both ends of a running blend carry the new values.
    m_from.textScale = textScale;
    m_from.iconSize = iconSize;
    AppTheme now = m_theme;
    now.textScale = textScale;
    now.iconSize = iconSize;
    publish(now, true);
}

void ThemeNotifier::publish(const AppTheme& theme, bool structural)
{
    // Equal animation frames are dropped, but a structural publish always reapplies and emits.
    if (theme == m_theme && !structural)
        return;
    m_theme = theme;
    m_published = true;
    if (m_applyToApp)
        applyToApplication(structural);
    emit themeChanged();
}

void ThemeNotifier::applyToApplication(bool structural)
{
    // Without a QApplication nothing is applied, but themeChanged is still emitted.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    QApplication::setPalette(m_theme.palette());
    // Animation frames change only the palette; the font and style are touched on structural
    // publishes.
    if (!structural)
        return;
    QFont font = m_theme.font(TextRole::bodyMedium);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    // setFont is called only on a real change, which avoids font-change events across all widgets.
    if (QApplication::font() != font)
        QApplication::setFont(font);
    // The style reads the theme when it paints, so it is set once; after that a theme
    // change is a palette change and a repaint.
    if (!qobject_cast<KeypipStyle*>(QApplication::style()))
        QApplication::setStyle(new KeypipStyle);
}

} // namespace keypip
