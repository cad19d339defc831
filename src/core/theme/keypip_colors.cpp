/*
 * Defines the four preset colour sets for the two visual styles in light and dark, a
 * copy-with-changes builder, a per-channel blend used by theme animations, and the lookup of a
 * theme's set. keypipColors(theme) falls back to the standard dark set when the theme has no
 * extension, so callers always get a full set.
 */
#include "core/theme/keypip_colors.h"

#include "core/theme/app_theme.h"

#include <algorithm>

namespace keypip {

namespace {
QColor rgb(QRgb value)
{
    return QColor::fromRgb(value);
}
} // namespace

KeypipColors KeypipColors::standardLight()
{
    // The aggregate order is background, surface, textPrimary, textSecondary, panelFill, the three
    // gradient stops, then decorAccent.
    return {rgb(0xF1F5F9), rgb(0xFFFFFF), rgb(0x0F172A),
            rgb(0x64748B), rgb(0xF8FAFC), {rgb(0xEFF6FF), rgb(0xF1F5F9), rgb(0xE2E8F0)},
            rgb(0x64748B)};
}

KeypipColors KeypipColors::standardDark()
{
    return {rgb(0x1A1F2E), rgb(0x252B3D), rgb(0xF8FAFC),
            rgb(0x94A3B8), rgb(0x1A1F2E), {rgb(0x1A1F2E), rgb(0x1E293B), rgb(0x0F172A)},
            rgb(0x94A3B8)};
}

KeypipColors KeypipColors::playfulLight()
{
    return {rgb(0xFFF9F0), rgb(0xFFFFFF), rgb(0x1E293B),
            rgb(0x64748B), rgb(0xFFF4E6), {rgb(0xFFF0DB), rgb(0xE0F2FE), rgb(0xFCE7F3)},
            rgb(0xF59E0B)};
}

KeypipColors KeypipColors::playfulDark()
{
    return {rgb(0x1A1520), rgb(0x2A2438), rgb(0xFEF3C7),
            rgb(0xCBD5E1), rgb(0x231E2E), {rgb(0x2A1F3D), rgb(0x1E293B), rgb(0x312E40)},
            rgb(0xFBBF24)};
}

KeypipColors KeypipColors::copyWith(const Changes& c) const
{
    // Starts from a full copy; only the fields whose optional is engaged are replaced.
    KeypipColors out = *this;
    if (c.background)
        out.background = *c.background;
    if (c.surface)
        out.surface = *c.surface;
    if (c.textPrimary)
        out.textPrimary = *c.textPrimary;
    if (c.textSecondary)
        out.textSecondary = *c.textSecondary;
    if (c.panelFill)
        out.panelFill = *c.panelFill;
    if (c.backgroundGradient)
        out.backgroundGradient = *c.backgroundGradient;
    if (c.decorAccent)
        out.decorAccent = *c.decorAccent;
    return out;
}

QColor lerpColor(const QColor& a, const QColor& b, double t)
{
    // Each channel is truncated toward zero, then clamped; for example red 10 to 20 at t = 0.55
    // gives 15.5, then 15, and 200 to 250 at t = 2 gives 300, clamped to 255.
    const auto channel = [t](int x, int y) { return std::clamp(int(x + (y - x) * t), 0, 255); };
    return QColor(channel(a.red(), b.red()), channel(a.green(), b.green()), channel(a.blue(), b.blue()),
                  channel(a.alpha(), b.alpha()));
}

KeypipColors KeypipColors::lerp(const std::optional<KeypipColors>& other, double t) const
{
    if (!other)
        return *this;
    // The copy keeps this set's backgroundGradient, which is never blended.
    KeypipColors out = *this;
    out.background = lerpColor(background, other->background, t);
    out.surface = lerpColor(surface, other->surface, t);
    out.textPrimary = lerpColor(textPrimary, other->textPrimary, t);
    out.textSecondary = lerpColor(textSecondary, other->textSecondary, t);
    out.panelFill = lerpColor(panelFill, other->panelFill, t);
    out.decorAccent = lerpColor(decorAccent, other->decorAccent, t);
    return out;
}

KeypipColors keypipColors(const AppTheme& theme)
{
    // value_or gives the standard dark set when the theme carries no extension.
    return theme.extension.value_or(KeypipColors::standardDark());
}

KeypipColors keypipColors()
{
    return keypipColors(AppTheme::current());
}

} // namespace keypip
