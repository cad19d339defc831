#pragma once

#include <QColor>
#include <array>
#include <optional>

namespace keypip {

struct AppTheme;

// The application's own semantic colours, carried inside the theme. Custom-painted
// views read them through keypipColors().
struct KeypipColors {
    QColor background;                        // page and title bar background
    QColor surface;                           // cards, dialogs, navigation bar
    QColor textPrimary;                       // main text, navigation icons
    QColor textSecondary;                     // labels, hints, slogans
    QColor panelFill;                         // circular metric badges
    std::array<QColor, 3> backgroundGradient; // diagonal page gradient, top left to bottom right
    QColor decorAccent;                       // sparkles of the standard style

    static KeypipColors standardLight();
    static KeypipColors standardDark();
    static KeypipColors playfulLight();
    static KeypipColors playfulDark();

    struct Changes {
        std::optional<QColor> background = {};
        std::optional<QColor> surface = {};
        std::optional<QColor> textPrimary = {};
        std::optional<QColor> textSecondary = {};
        std::optional<QColor> panelFill = {};
        std::optional<std::array<QColor, 3>> backgroundGradient = {};
        std::optional<QColor> decorAccent = {};
    };
    KeypipColors copyWith(const Changes& changes) const;

    // Per-channel linear blend of every colour; the gradient stays this set's, so it
    // switches only when a theme animation ends. Without `other` this set is returned.
    KeypipColors lerp(const std::optional<KeypipColors>& other, double t) const;

    bool operator==(const KeypipColors&) const = default;
};

// Per-channel blend as the toolkit does it: a + (b - a) * t, truncated, clamped to 0..255.
QColor lerpColor(const QColor& a, const QColor& b, double t);

// The colour set of `theme`, or the standard dark set when the theme carries none.
KeypipColors keypipColors(const AppTheme& theme);
// The colour set of the current application theme.
KeypipColors keypipColors();

} // namespace keypip
