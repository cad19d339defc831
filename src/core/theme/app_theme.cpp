/*
 * Builds the app's visual theme. build derives colours and component styles from a colour set and
 * brightness, forAgeBand layers the band's table entry and the visual style on top, and lerp
 * blends two themes for an animated switch. Text styles come from a fixed size table scaled by
 * textScale, and current exposes the theme the notifier holds.
 */
#include "core/theme/app_theme.h"

#include "core/theme/age_band_ui_config.h"
#include "core/theme/theme_notifier.h"

#include <cmath>

namespace keypip {

namespace {

QColor rgb(QRgb value)
{
    return QColor::fromRgb(value);
}

// Takes the colour by value and returns it with the alpha replaced, leaving the caller's colour
// untouched.
QColor withAlpha(QColor c, double opacity)
{
    c.setAlphaF(float(opacity));
    return c;
}

struct RoleSpec {
    double px;
    QFont::Weight weight;
    double letterSpacing; // pixels
};

// Pixel size, weight and letter spacing for each text role before scaling; any unlisted value
// falls back to 14 px normal.
RoleSpec roleSpec(TextRole role)
{
    switch (role) {
    case TextRole::displayLarge:
        return {57, QFont::Normal, -0.25};
    case TextRole::displayMedium:
        return {45, QFont::Normal, 0};
    case TextRole::displaySmall:
        return {36, QFont::Normal, 0};
    case TextRole::headlineLarge:
        return {32, QFont::Normal, 0};
    case TextRole::headlineMedium:
        return {28, QFont::Normal, 0};
    case TextRole::headlineSmall:
        return {24, QFont::Normal, 0};
    case TextRole::titleLarge:
        return {22, QFont::Normal, 0};
    case TextRole::titleMedium:
        return {16, QFont::Medium, 0.15};
    case TextRole::titleSmall:
        return {14, QFont::Medium, 0.1};
    case TextRole::bodyLarge:
        return {16, QFont::Normal, 0.15};
    case TextRole::bodyMedium:
        return {14, QFont::Normal, 0.25};
    case TextRole::bodySmall:
        return {12, QFont::Normal, 0.4};
    case TextRole::labelLarge:
        return {14, QFont::Medium, 0.1};
    case TextRole::labelMedium:
        return {12, QFont::Medium, 0.5};
    case TextRole::labelSmall:
        return {11, QFont::Medium, 0.5};
    }
    return {14, QFont::Normal, 0};
}

// Values that cannot be blended switch halfway: t below 0.5 keeps a, and from 0.5 on it is b.
template <class T> T pick(const T& a, const T& b, double t)
{
    return t < 0.5 ? a : b;
}

// Linear blend: t of 0 gives a and 1 gives b. For example, radii 12 and 20 at 0.25 give 14.
double lerpReal(double a, double b, double t)
{
    return a + (b - a) * t;
}

} // namespace

QFont AppTheme::font(TextRole role) const
{
    const RoleSpec spec = roleSpec(role);
    QFont f;
    // The second family is a fallback for glyphs the main family lacks.
    f.setFamilies({fontFamily(), QStringLiteral("Noto Color Emoji")});
    // Scaled size rounded to whole pixels, at least 1. Example: bodyMedium's 14 px at textScale
    // 1.15 gives 16.1, so 16 px.
    f.setPixelSize(std::max(1, int(std::lround(spec.px * textScale))));
    f.setWeight(spec.weight);
    // Letter spacing is set only when the role has one; otherwise the font's default stays.
    if (spec.letterSpacing != 0)
        f.setLetterSpacing(QFont::AbsoluteSpacing, spec.letterSpacing);
    return f;
}

QColor AppTheme::tonalFill() const
{
    // Surface moved 18% toward primary in light mode and 26% in dark mode.
    return lerpColor(colorScheme.surface, colorScheme.primary, isDark() ? 0.26 : 0.18);
}

QColor AppTheme::onTonalFill() const
{
    // Deepen the accent in light mode and lift it in dark mode, so the label keeps contrast.
    return isDark() ? lerpColor(colorScheme.primary, rgb(0xFFFFFF), 0.35)
                    : lerpColor(colorScheme.primary, rgb(0x000000), 0.45);
}

QColor AppTheme::outline() const
{
    return withAlpha(colorScheme.onSurfaceVariant, isDark() ? 0.45 : 0.35);
}

QColor AppTheme::scrim() const
{
    return withAlpha(rgb(0x000000), isDark() ? 0.55 : 0.38);
}

QColor AppTheme::hoverOverlay(const QColor& on) const
{
    return withAlpha(on, 0.08);
}

QColor AppTheme::disabledText() const
{
    return withAlpha(colorScheme.onSurface, 0.38);
}

QColor AppTheme::disabledFill() const
{
    return withAlpha(colorScheme.onSurface, 0.12);
}

// A base theme from a colour set: primary, on-colours, error and background are fixed per
// brightness, while surfaces and text come from colors.
AppTheme AppTheme::build(const KeypipColors& colors, Brightness brightness)
{
    const bool dark = brightness == Brightness::dark;
    AppTheme t;
    t.brightness = brightness;
    t.scaffoldBackground = colors.background;

    ColorScheme& s = t.colorScheme;
    s.primary = dark ? rgb(0x4ADE80) : rgb(0x16A34A);
    s.onPrimary = dark ? rgb(0x000000) : rgb(0xFFFFFF);
    s.secondary = rgb(0xFB923C);
    s.onSecondary = rgb(0x000000);
    s.error = rgb(0xEF4444);
    s.onError = dark ? rgb(0x000000) : rgb(0xFFFFFF);
    s.surface = colors.surface;
    s.onSurface = colors.textPrimary;
    s.onSurfaceVariant = colors.textSecondary;
    s.background = dark ? rgb(0x121212) : rgb(0xFFFFFF);
    s.onBackground = dark ? rgb(0xFFFFFF) : rgb(0x000000);

    t.extension = colors;
    t.appBar = {colors.background, colors.textPrimary, 0};
    // Cards have no elevation in dark mode.
    t.card = {colors.surface, 12, dark ? 0.0 : 1.0, dark ? rgb(0x000000) : withAlpha(rgb(0x000000), 0.12)};
    t.dialog = {colors.surface};
    t.navigationBar = {colors.surface, withAlpha(rgb(0xFB923C), dark ? 0.35 : 0.25), colors.textSecondary,
                       colors.textPrimary, 12};
    t.divider = withAlpha(colors.textSecondary, 0.25);
    t.bodyColor = colors.textPrimary;
    t.displayColor = colors.textPrimary;
    t.input = {dark ? rgb(0x1E293B) : rgb(0xE2E8F0), colors.textSecondary, 12};
    t.filledButton = {s.primary, dark ? colors.textPrimary : rgb(0xFFFFFF)};
    return t;
}

// Starts from build, then takes backgrounds, primary, card radius, indicator and filled button
// from the band's table entry. The playful style also changes secondary and lifts cards.
AppTheme AppTheme::forAgeBand(AgeBand band, Brightness brightness, VisualThemeStyle style)
{
    const bool dark = brightness == Brightness::dark;
    const bool playful = style == VisualThemeStyle::playful;
    const AgeBandUiConfig config = AgeBandUiConfig::forBand(band, dark, playful);
    const KeypipColors colors = playful
                                    ? (dark ? KeypipColors::playfulDark() : KeypipColors::playfulLight())
                                    : (dark ? KeypipColors::standardDark() : KeypipColors::standardLight());

    AppTheme t = build(colors, brightness);
    t.band = band;
    t.visualStyle = style;
    t.scaffoldBackground = config.background;
    t.appBar.background = config.background;
    t.colorScheme.primary = config.accent;
    if (playful)
        t.colorScheme.secondary = rgb(0xFB7185);
    // The extension copy takes the band's background, so it matches scaffoldBackground.
    t.extension = colors.copyWith({.background = config.background});
    t.card.radius = config.cornerRadius;
    if (playful) {
        t.card.elevation = 2;
        t.card.shadowColor = withAlpha(rgb(0x000000), 0.26);
    }
    t.navigationBar.indicator = withAlpha(config.accent, dark ? 0.35 : 0.22);
    t.filledButton.background = config.accent;
    // White button text is kept only for the standard light style.
    t.filledButton.foreground = (dark || playful) ? colors.textPrimary : rgb(0xFFFFFF);
    return t;
}

AppTheme AppTheme::lerp(const AppTheme& a, const AppTheme& b, double t)
{
    const auto c = [t](const QColor& x, const QColor& y) { return lerpColor(x, y, t); };
    // Starts as a copy of b, so any field not blended below has b's value at every t.
    AppTheme r = b;
    r.brightness = pick(a.brightness, b.brightness, t);
    r.visualStyle = pick(a.visualStyle, b.visualStyle, t);
    r.band = pick(a.band, b.band, t);

    const ColorScheme &x = a.colorScheme, &y = b.colorScheme;
    r.colorScheme = {c(x.primary, y.primary),
                     c(x.onPrimary, y.onPrimary),
                     c(x.secondary, y.secondary),
                     c(x.onSecondary, y.onSecondary),
                     c(x.error, y.error),
                     c(x.onError, y.onError),
                     c(x.surface, y.surface),
                     c(x.onSurface, y.onSurface),
                     c(x.onSurfaceVariant, y.onSurfaceVariant),
                     c(x.background, y.background),
                     c(x.onBackground, y.onBackground)};
    r.scaffoldBackground = c(a.scaffoldBackground, b.scaffoldBackground);
    // Extensions blend only when a has one; otherwise b's is taken as it is.
    r.extension = a.extension ? std::optional(a.extension->lerp(b.extension, t)) : b.extension;
    r.appBar = {c(a.appBar.background, b.appBar.background), c(a.appBar.foreground, b.appBar.foreground),
                lerpReal(a.appBar.elevation, b.appBar.elevation, t)};
    r.card = {c(a.card.color, b.card.color), lerpReal(a.card.radius, b.card.radius, t),
              lerpReal(a.card.elevation, b.card.elevation, t), c(a.card.shadowColor, b.card.shadowColor)};
    r.dialog = {c(a.dialog.background, b.dialog.background)};
    r.navigationBar = {c(a.navigationBar.background, b.navigationBar.background),
                       c(a.navigationBar.indicator, b.navigationBar.indicator),
                       c(a.navigationBar.label, b.navigationBar.label),
                       c(a.navigationBar.icon, b.navigationBar.icon),
                       lerpReal(a.navigationBar.labelSize, b.navigationBar.labelSize, t)};
    r.divider = c(a.divider, b.divider);
    r.bodyColor = c(a.bodyColor, b.bodyColor);
    r.displayColor = c(a.displayColor, b.displayColor);
    r.input = {c(a.input.fill, b.input.fill), c(a.input.label, b.input.label),
               lerpReal(a.input.radius, b.input.radius, t)};
    r.filledButton = {c(a.filledButton.background, b.filledButton.background),
                      c(a.filledButton.foreground, b.filledButton.foreground)};
    r.textScale = b.textScale; // the age-band scope sets these directly
    r.iconSize = b.iconSize;
    return r;
}

// Reads the notifier's theme, so paint code sees whatever the notifier holds at that moment.
const AppTheme& AppTheme::current()
{
    return ThemeNotifier::instance().theme();
}

} // namespace keypip
