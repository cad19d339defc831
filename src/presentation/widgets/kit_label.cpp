/*
 * Provides two theme-following widgets: a QLabel whose font comes from a text role and whose
 * colour comes from a tone, and a widget that paints one named Material glyph. The label
 * recomputes its font and palette in restyle, which runs at construction, in each setter and on
 * every themeChanged signal. The icon repaints from its setters and reads the current theme each
 * time it sizes or paints.
 */
#include "presentation/widgets/kit_label.h"

#include "core/theme/theme_notifier.h"
#include "presentation/widgets/kit_accessibility.h"
#include "presentation/widgets/kit_paint.h"
#include "presentation/widgets/material_icons.h"

#include <QPainter>

namespace keypip {

KitLabel::KitLabel(const QString& text, TextRole role, Tone tone, QWidget* parent)
    : QLabel(text, parent), m_role(role), m_tone(tone)
{
    // Connected before the first restyle, so every later theme switch re-resolves the role font
    // and the tone colour.
    connect(&ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, &KitLabel::restyle);
    restyle();
}

void KitLabel::setRole(TextRole role)
{
    m_role = role;
    restyle();
}

void KitLabel::setTone(Tone tone)
{
    m_tone = tone;
    restyle();
}

void KitLabel::setBold(bool bold)
{
    m_bold = bold;
    restyle();
}

QColor KitLabel::toneColor(const AppTheme& theme, Tone tone)
{
    const KeypipColors colors = keypipColors(theme);
    switch (tone) {
    case Tone::primary:
        return colors.textPrimary;
    case Tone::secondary:
        return colors.textSecondary;
    case Tone::accent:
        return theme.onTonalFill();
    case Tone::error:
        return theme.colorScheme.error;
    case Tone::onAccent:
        return theme.filledButton.foreground;
    }
    // Reached only for a value outside the listed tones; it falls back to the primary text colour.
    return colors.textPrimary;
}

void KitLabel::restyle()
{
    const AppTheme& theme = AppTheme::current();
    QFont f = theme.font(m_role);
    if (m_bold)
        f.setWeight(QFont::Bold);
    // Compared before setting so a restyle with no real change does not reapply the font or the
    // palette.
    if (font() != f)
        setFont(f);
    QPalette p = palette();
    const QColor c = toneColor(theme, m_tone);
    if (p.color(QPalette::WindowText) != c) {
        p.setColor(QPalette::WindowText, c);
        // Text is set alongside WindowText so both colour roles a label may draw with stay the
        // same.
        p.setColor(QPalette::Text, c);
        setPalette(p);
    }
}

KitIcon::KitIcon(const QString& name, QWidget* parent) : QWidget(parent), m_name(name)
{
    setAccessibleRole(this, QAccessible::Graphic);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    followTheme(this);
}

void KitIcon::setName(const QString& name)
{
    m_name = name;
    update();
}

void KitIcon::setBaseSize(double px)
{
    m_baseSize = px;
    updateGeometry();
    update();
}

void KitIcon::setColor(const QColor& color)
{
    m_color = color;
    update();
}

double KitIcon::pixelSize() const
{
    const AppTheme& theme = AppTheme::current();
    // A base size scales by the theme's icon size relative to 24; e.g. base 18 with an iconSize of
    // 32 gives 18 × 32 / 24 = 24 px. Zero or a negative base uses the theme's iconSize unchanged.
    return m_baseSize > 0 ? m_baseSize * theme.iconSize / 24.0 : theme.iconSize;
}

QSize KitIcon::sizeHint() const
{
    // Rounded up so the fixed square is never smaller than the glyph.
    const int s = int(std::ceil(pixelSize()));
    return {s, s};
}

void KitIcon::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QColor c = m_color.isValid() ? m_color : keypipColors().textPrimary;
    MaterialIcons::paint(p, rect(), m_name, c, pixelSize());
}

} // namespace keypip
