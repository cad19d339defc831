/*
 * Paints two kit buttons from the current AppTheme. KitButton is a pill whose fill, text and
 * border come from colorsFor, chosen by variant, destructive flag and enabled state, with an
 * optional icon centred together with the label. Its size, font and shadow margin derive from the
 * size setting and the variant. KitIconButton is a round icon button in plain, tonal or filled
 * style. Both tint on hover and press and draw a focus ring when hasVisibleFocus allows.
 */
#include "presentation/widgets/kit_button.h"

#include "core/theme/app_theme.h"
#include "presentation/widgets/kit_accessibility.h"
#include "presentation/widgets/kit_paint.h"
#include "presentation/widgets/material_icons.h"

#include <QPainter>

#include <cmath>

namespace keypip {

namespace {

// Paint recipe for one button state; shadow is set only for filled.
struct Colors {
    QColor fill, text, border;
    bool shadow = false;
};

Colors colorsFor(const AppTheme& t, KitButton::Variant v, bool destructive, bool enabled)
{
    // When disabled, filled and tonal keep a grey fill, outlined keeps a grey border, text keeps
    // only grey text, and none casts a shadow.
    if (!enabled) {
        const bool solid = v == KitButton::Variant::filled || v == KitButton::Variant::tonal;
        return {solid ? t.disabledFill() : QColor(Qt::transparent), t.disabledText(),
                v == KitButton::Variant::outlined ? t.disabledFill() : QColor(Qt::transparent)};
    }
    const QColor accent = destructive ? t.colorScheme.error : t.filledButton.background;
    const QColor onAccent = destructive ? t.colorScheme.onError : t.filledButton.foreground;
    // Destructive tonal is the surface mixed toward the error colour, more strongly in dark
    // themes.
    const QColor tonal = destructive
                             ? lerpColor(t.colorScheme.surface, t.colorScheme.error, t.isDark() ? 0.25 : 0.14)
                             : t.tonalFill();
    // Text on tonal and plain backgrounds: the error colour is lightened in dark themes and
    // darkened in light ones.
    const QColor onTonal = destructive ? (t.isDark() ? lerpColor(t.colorScheme.error, Qt::white, 0.3)
                                                     : lerpColor(t.colorScheme.error, Qt::black, 0.25))
                                       : t.onTonalFill();
    switch (v) {
    case KitButton::Variant::filled:
        return {accent, onAccent, Qt::transparent, true};
    case KitButton::Variant::tonal:
        return {tonal, onTonal, Qt::transparent};
    case KitButton::Variant::outlined:
        return {Qt::transparent, onTonal, t.outline()};
    case KitButton::Variant::text:
        return {Qt::transparent, onTonal, Qt::transparent};
    }
    // Reached only for an enum value outside the switch; it falls back to filled colours without a
    // shadow.
    return {accent, onAccent, Qt::transparent};
}

} // namespace

KitButton::KitButton(const QString& text, Variant variant, QWidget* parent)
    : QPushButton(text, parent), m_variant(variant)
{
    init();
}

KitButton::KitButton(const QString& iconName, const QString& text, Variant variant, QWidget* parent)
    : QPushButton(text, parent), m_variant(variant), m_iconName(iconName)
{
    init();
}

void KitButton::init()
{
    ensureKitInstalled();
    // WA_Hover makes hover enter and leave repaint the widget, which the hover tint needs.
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAutoDefault(false);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    followTheme(this);
}

void KitButton::setVariant(Variant variant)
{
    m_variant = variant;
    updateGeometry();
    update();
}

void KitButton::setIconName(const QString& name)
{
    m_iconName = name;
    updateGeometry();
    update();
}

void KitButton::setButtonSize(Size size)
{
    m_size = size;
    updateGeometry();
    update();
}

void KitButton::setDestructive(bool destructive)
{
    m_destructive = destructive;
    // Only colours change, so no geometry update is needed.
    update();
}

void KitButton::setExpanding(bool expanding)
{
    // Only the horizontal policy changes; the height stays fixed.
    setSizePolicy(expanding ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
}

double KitButton::height() const
{
    // Base heights are 36, 44 and 54 for small, medium and large, scaled by the theme and rounded.
    const double base = m_size == Size::small ? 36 : m_size == Size::large ? 54 : 44;
    return std::round(AppTheme::current().scaled(base));
}

QFont KitButton::labelFont() const
{
    const AppTheme& t = AppTheme::current();
    QFont f = t.font(m_size == Size::large ? TextRole::titleMedium : TextRole::labelLarge);
    f.setPixelSize(int(std::lround(t.scaled(m_size == Size::large ? 17 : m_size == Size::small ? 14 : 15))));
    f.setWeight(QFont::DemiBold);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0.3);
    return f;
}

int KitButton::shadowPad() const
{
    // Margin around the body for the shadow; filled buttons cast a larger one.
    return m_variant == Variant::filled ? 4 : 2;
}

QSize KitButton::sizeHint() const
{
    const AppTheme& t = AppTheme::current();
    const QFontMetricsF fm(labelFont());
    const double h = height();
    const double pad = t.scaled(m_size == Size::large ? 28 : 22);
    double w = fm.horizontalAdvance(text()) + 2 * pad;
    if (!m_iconName.isEmpty())
        w += t.iconSize * 0.8 + t.scaled(8) - t.scaled(4);
    // Never narrower than 1.8 heights, for example at least 79.2 px for a 44 px body, before the
    // shadow margin on each side.
    w = std::max(w, h * 1.8);
    return {int(std::ceil(w)) + 2 * shadowPad(), int(h) + 2 * shadowPad()};
}

QSize KitButton::minimumSizeHint() const
{
    return sizeHint();
}

void KitButton::paintEvent(QPaintEvent*)
{
    const AppTheme& t = AppTheme::current();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    const int pad = shadowPad();
    const QRectF body = QRectF(rect()).adjusted(pad, pad, -pad, -pad);
    // A radius of half the height gives fully round ends.
    const double radius = body.height() / 2;
    const Colors c = colorsFor(t, m_variant, m_destructive, isEnabled());
    const bool hovered = isEnabled() && underMouse();
    const bool pressed = isEnabled() && isDown();

    if (c.shadow && isEnabled()) {
        QColor glow = c.fill;
        // The glow is the fill colour itself, fainter while pressed.
        glow.setAlphaF(pressed ? 0.18f : (t.isDark() ? 0.28f : 0.32f));
        paintShadow(p, body, radius, pressed ? 4 : 8, QPointF(0, pressed ? 1 : 3), glow);
    }
    const QPainterPath shape = roundedRect(body, radius);
    if (c.fill.alpha() > 0)
        p.fillPath(shape, c.fill);
    if (c.border.alpha() > 0) {
        p.setPen(QPen(c.border, 1.5));
        p.drawPath(roundedRect(body.adjusted(0.75, 0.75, -0.75, -0.75), radius - 0.75));
    }
    // Hover and press tints use the text colour as a translucent wash, stronger when pressed.
    if (pressed || hovered)
        p.fillPath(shape, withAlpha(c.text, pressed ? 0.14 : 0.08));

    // Icon and label, centred together.
    const QFont font = labelFont();
    const QFontMetricsF fm(font);
    const double textW = fm.horizontalAdvance(text());
    const double iconPx = t.iconSize * 0.8;
    // The gap is used only when both an icon and text exist.
    const double gap = m_iconName.isEmpty() || text().isEmpty() ? 0 : t.scaled(8);
    const double iconW = m_iconName.isEmpty() ? 0 : iconPx;
    const double total = iconW + gap + textW;
    double x = body.center().x() - total / 2;
    if (!m_iconName.isEmpty()) {
        MaterialIcons::paint(p, QRectF(x, body.center().y() - iconPx / 2, iconPx, iconPx), m_iconName, c.text,
                             iconPx);
        x += iconW + gap;
    }
    p.setFont(font);
    p.setPen(c.text);
    // One spare pixel keeps rounding from clipping the last glyph.
    p.drawText(QRectF(x, body.top(), textW + 1, body.height()), Qt::AlignVCenter | Qt::AlignLeft, text());

    if (hasVisibleFocus(this))
        paintFocusRing(p, body.adjusted(1, 1, -1, -1), radius, t.colorScheme.primary);
}

KitIconButton::KitIconButton(const QString& iconName, const QString& label, QWidget* parent)
    : QAbstractButton(parent), m_iconName(iconName)
{
    ensureKitInstalled();
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // The label serves only as the name and tooltip; no text is painted.
    setAccessibleName(label);
    setToolTip(label);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    followTheme(this);
}

void KitIconButton::setIconName(const QString& name)
{
    m_iconName = name;
    update();
}

void KitIconButton::setStyle(Style style)
{
    m_style = style;
    update();
}

void KitIconButton::setBaseDiameter(double px)
{
    m_baseDiameter = px;
    updateGeometry();
}

QSize KitIconButton::sizeHint() const
{
    // The diameter follows the theme icon size relative to 24: base 40 gives 40 at icon size 24
    // and 50 at icon size 30. Another 3 px on each side is added, the margin that paintEvent trims
    // off.
    const int d = int(std::ceil(m_baseDiameter * AppTheme::current().iconSize / 24.0));
    return {d + 6, d + 6};
}

void KitIconButton::paintEvent(QPaintEvent*)
{
    const AppTheme& t = AppTheme::current();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF body = QRectF(rect()).adjusted(3, 3, -3, -3);
    const double d = std::min(body.width(), body.height());
    // The largest circle centred in the body, so a stretched button stays round.
    const QRectF circle(body.center().x() - d / 2, body.center().y() - d / 2, d, d);
    QColor fill = Qt::transparent, fg = keypipColors(t).textPrimary;
    if (m_style == Style::tonal) {
        fill = t.tonalFill();
        fg = t.onTonalFill();
    } else if (m_style == Style::filled) {
        fill = t.filledButton.background;
        fg = t.filledButton.foreground;
    }
    if (!isEnabled()) {
        // Disabled plain buttons stay unfilled; the other styles turn grey.
        fill = m_style == Style::plain ? QColor(Qt::transparent) : t.disabledFill();
        fg = t.disabledText();
    }
    QPainterPath shape;
    shape.addEllipse(circle);
    if (fill.alpha() > 0)
        p.fillPath(shape, fill);
    if (isEnabled() && (isDown() || underMouse()))
        p.fillPath(shape, withAlpha(fg, isDown() ? 0.14 : 0.08));
    // The icon is drawn at the theme icon size inside the circle.
    MaterialIcons::paint(p, circle, m_iconName, fg, t.iconSize);
    if (hasVisibleFocus(this))
        paintFocusRing(p, circle.adjusted(1, 1, -1, -1), d / 2, t.colorScheme.primary);
}

} // namespace keypip
