#pragma once

#include "core/theme/keypip_colors.h"
#include "core/theme/visual_theme_style.h"
#include "domain/user/age_band.h"

#include <QColor>
#include <QFont>
#include <QPalette>
#include <optional>

namespace keypip {

// Type scale (logical pixels before the age band's text scale), Material 3 names.
enum class TextRole {
    displayLarge,   // 57
    displayMedium,  // 45
    displaySmall,   // 36
    headlineLarge,  // 32
    headlineMedium, // 28
    headlineSmall,  // 24
    titleLarge,     // 22
    titleMedium,    // 16, medium weight
    titleSmall,     // 14, medium weight
    bodyLarge,      // 16
    bodyMedium,     // 14
    bodySmall,      // 12
    labelLarge,     // 14, medium weight
    labelMedium,    // 12, medium weight
    labelSmall,     // 11, medium weight
};

struct ColorScheme {
    QColor primary, onPrimary;
    QColor secondary, onSecondary;
    QColor error, onError;
    QColor surface, onSurface, onSurfaceVariant;
    QColor background, onBackground;
    bool operator==(const ColorScheme&) const = default;
};

// One complete theme: what every page and kit widget is drawn from. Read the one in
// force with AppTheme::current() and follow ThemeNotifier::themeChanged.
struct AppTheme {
    Brightness brightness = Brightness::light;
    VisualThemeStyle visualStyle = VisualThemeStyle::standard;
    AgeBand band = AgeBand::junior;

    ColorScheme colorScheme;
    QColor scaffoldBackground;
    std::optional<KeypipColors> extension; // read it through keypipColors(theme)

    struct AppBar {
        QColor background, foreground;
        double elevation = 0;
        bool operator==(const AppBar&) const = default;
    } appBar;
    struct Card {
        QColor color;
        double radius = 12;
        double elevation = 0;
        QColor shadowColor;
        bool operator==(const Card&) const = default;
    } card;
    struct Dialog {
        QColor background;
        bool operator==(const Dialog&) const = default;
    } dialog;
    struct NavigationBar {
        QColor background, indicator, label, icon;
        double labelSize = 12;
        bool operator==(const NavigationBar&) const = default;
    } navigationBar;
    QColor divider;
    QColor bodyColor, displayColor;
    struct Input {
        QColor fill, label;
        double radius = 12;
        bool operator==(const Input&) const = default;
    } input;
    struct FilledButton {
        QColor background, foreground;
        bool operator==(const FilledButton&) const = default;
    } filledButton;

    // Set by AgeBandUiScope: replaces the platform's text size preference.
    double textScale = 1.0;
    double iconSize = 24;

    bool isDark() const { return brightness == Brightness::dark; }
    bool isPlayful() const { return visualStyle == VisualThemeStyle::playful; }

    // Fonts of the type scale at this theme's text scale, family "Noto Sans CJK SC".
    QFont font(TextRole role) const;
    static QString fontFamily() { return QStringLiteral("Noto Sans CJK SC"); }
    double scaled(double px) const { return px * textScale; }
    double radius() const { return card.radius; }

    // Colours the kit derives from the scheme.
    QColor tonalFill() const;                    // tonal buttons, selected chips and segments
    QColor onTonalFill() const;                  // text on the tonal fill
    QColor outline() const;                      // outlined buttons, chip borders
    QColor scrim() const;                        // behind dialogs and sheets
    QColor hoverOverlay(const QColor& on) const; // state layer over a fill
    QColor disabledText() const;
    QColor disabledFill() const;

    // The application palette for plain Qt widgets (KeypipStyle draws their shapes).
    QPalette palette() const;

    // Base theme from a colour set.
    static AppTheme build(const KeypipColors& colors, Brightness brightness);
    // The age band's theme for a brightness and visual style.
    static AppTheme forAgeBand(AgeBand band, Brightness brightness, VisualThemeStyle style);
    // Colour blend for theme animations; sizes and the colour set's gradient follow the rules of each part.
    static AppTheme lerp(const AppTheme& a, const AppTheme& b, double t);

    // The theme in force (junior, light, standard until a theme is applied).
    static const AppTheme& current();

    bool operator==(const AppTheme&) const = default;
};

} // namespace keypip
