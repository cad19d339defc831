// The parts of a theme that go to Qt itself: the application palette and the style
// sheet for plain widgets. Kit widgets paint themselves from AppTheme::current().
#include "core/theme/app_theme.h"

#include <cmath>

namespace keypip {

namespace {

QColor withAlpha(QColor c, double opacity)
{
    c.setAlphaF(float(opacity));
    return c;
}

QString css(const QColor& c)
{
    if (c.alpha() == 255)
        return c.name(QColor::HexRgb);
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(c.red())
        .arg(c.green())
        .arg(c.blue())
        .arg(QString::number(c.alphaF(), 'f', 3));
}

int px(double value)
{
    return int(std::lround(value));
}

} // namespace

QPalette AppTheme::palette() const
{
    const KeypipColors colors = keypipColors(*this);
    QPalette p;
    const auto both = [&p](QPalette::ColorRole role, const QColor& c) {
        p.setColor(QPalette::Active, role, c);
        p.setColor(QPalette::Inactive, role, c);
    };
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
    const QColor muted = withAlpha(colors.textPrimary, 0.38);
    p.setColor(QPalette::Disabled, QPalette::WindowText, muted);
    p.setColor(QPalette::Disabled, QPalette::Text, muted);
    p.setColor(QPalette::Disabled, QPalette::ButtonText, muted);
    p.setColor(QPalette::Disabled, QPalette::BrightText, muted);
    return p;
}

QString AppTheme::styleSheet() const
{
    const KeypipColors colors = keypipColors(*this);
    const int radius = px(input.radius);
    const int fieldPadV = px(scaled(12));
    const int fieldPadH = px(scaled(16));
    const int fontPx = px(scaled(16));
    QString s;
    s += QStringLiteral(
             "QLineEdit, QTextEdit, QPlainTextEdit, QAbstractSpinBox {"
             " background: %1; color: %2; border: 2px solid transparent; border-radius: %3px;"
             " padding: %4px %5px; font-size: %6px;"
             " selection-background-color: %7; selection-color: %8; }"
             "QTextEdit, QPlainTextEdit { padding: %9px; }"
             "QLineEdit:focus, QTextEdit:focus, QPlainTextEdit:focus, QAbstractSpinBox:focus {"
             " border: 2px solid %7; }"
             "QLineEdit:disabled, QTextEdit:disabled, QPlainTextEdit:disabled { color: %10; }")
             .arg(css(input.fill), css(colors.textPrimary))
             .arg(radius)
             .arg(fieldPadV - 2)
             .arg(fieldPadH - 2)
             .arg(fontPx)
             .arg(css(colorScheme.primary), css(colorScheme.onPrimary))
             .arg(px(scaled(8)))
             .arg(css(withAlpha(colors.textPrimary, 0.38)));
    s += QStringLiteral(
             "QScrollArea, QScrollArea > QWidget > QWidget#qt_scrollarea_viewport { background: transparent; border: none; }"
             "QAbstractScrollArea { border: none; }"
             "QScrollBar:vertical { background: transparent; width: 10px; margin: 4px 2px 4px 0; }"
             "QScrollBar:horizontal { background: transparent; height: 10px; margin: 0 4px 2px 4px; }"
             "QScrollBar::handle { background: %1; border-radius: 4px; min-height: 32px; min-width: 32px; }"
             "QScrollBar::handle:hover { background: %2; }"
             "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: none; background: none; }"
             "QScrollBar::add-page, QScrollBar::sub-page { background: none; }")
             .arg(css(withAlpha(colors.textSecondary, 0.35)), css(withAlpha(colors.textSecondary, 0.6)));
    s += QStringLiteral("QToolTip { background: %1; color: %2; border: none; border-radius: 8px;"
                        " padding: 6px 10px; font-size: %3px; }")
             .arg(css(colors.textPrimary), css(colors.surface))
             .arg(px(scaled(13)));
    return s;
}

} // namespace keypip
