// The part of a theme that goes to Qt itself: the application palette. Kit widgets
// paint themselves from AppTheme::current().
#include "core/theme/app_theme.h"

#include <cmath>

namespace keypip {

namespace {

// Returns a copy of the colour with its alpha replaced, not multiplied: a colour already at half
// alpha and an opacity of 0.3 gives 0.3.
QColor withAlpha(QColor c, double opacity)
{
    c.setAlphaF(float(opacity));
    return c;
}

} // namespace

QPalette AppTheme::palette() const
{
    // Uses the fallback colour set when the theme carries no extension, so the palette is always
    // complete.
    const KeypipColors colors = keypipColors(*this);
    QPalette p;
    // Sets a role for the two enabled groups only, so the disabled group can be given a muted
    // colour afterwards.
    const auto both = [&p](QPalette::ColorRole role, const QColor& c) {
        p.setColor(QPalette::Active, role, c);
        p.setColor(QPalette::Inactive, role, c);
    };
    // Roles that look the same whether the widget is enabled or not.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, QPalette::Window, scaffoldBackground);
        p.setColor(group, QPalette::Base, colors.surface);
        p.setColor(group, QPalette::AlternateBase, colors.panelFill);
        p.setColor(group, QPalette::Button, colors.surface);
        p.setColor(group, QPalette::Highlight, colorScheme.primary);
        p.setColor(group, QPalette::HighlightedText, colorScheme.onPrimary);
        p.setColor(group, QPalette::ToolTipBase, colors.textPrimary);
        p.setColor(group, QPalette::ToolTipText, colors.surface);
        p.setColor(group, QPalette::Link, onTonalFill());
        p.setColor(group, QPalette::LinkVisited, onTonalFill());
        p.setColor(group, QPalette::Light, colors.surface.lighter(110));
        p.setColor(group, QPalette::Midlight, colors.panelFill);
        p.setColor(group, QPalette::Mid, divider);
        p.setColor(group, QPalette::Dark, colors.textSecondary);
        p.setColor(group, QPalette::Shadow, withAlpha(QColor(0, 0, 0), 0.3));
        p.setColor(group, QPalette::PlaceholderText, withAlpha(colors.textSecondary, 0.8));
    }
    both(QPalette::WindowText, colors.textPrimary);
    both(QPalette::Text, colors.textPrimary);
    both(QPalette::ButtonText, colors.textPrimary);
    both(QPalette::BrightText, colorScheme.error);
    // Text roles in the disabled group get the primary text colour at 38% alpha, so disabled text
    // keeps the scheme's hue.
    const QColor muted = withAlpha(colors.textPrimary, 0.38);
    p.setColor(QPalette::Disabled, QPalette::WindowText, muted);
    p.setColor(QPalette::Disabled, QPalette::Text, muted);
    p.setColor(QPalette::Disabled, QPalette::ButtonText, muted);
    p.setColor(QPalette::Disabled, QPalette::BrightText, muted);
    return p;
}

} // namespace keypip
