/*
 * Renders plain-text labels whose font size and colour are derived from the current theme. Each
 * setter stores its value and calls restyle, which also runs on every theme change. restyle builds
 * the font through fontFor and falls back to the theme's primary text colour when no valid colour
 * is set.
 */
#include "presentation/widgets/scaled_label.h"

#include "core/theme/app_theme.h"
#include "core/theme/keypip_colors.h"
#include "core/theme/theme_notifier.h"

#include <cmath>

namespace keypip {

ScaledLabel::ScaledLabel(const QString& text, double pixelSize, QWidget* parent)
    : QLabel(text, parent), m_pixelSize(pixelSize)
{
    // Plain text keeps markup-like characters in the text from being read as rich text.
    setTextFormat(Qt::PlainText);
    connect(&ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, &ScaledLabel::restyle);
    restyle();
}

void ScaledLabel::setPixelSize(double px)
{
    m_pixelSize = px;
    restyle();
}

void ScaledLabel::setBold(bool bold)
{
    m_bold = bold;
    restyle();
}

void ScaledLabel::setColor(const QColor& color)
{
    m_color = color;
    restyle();
}

QFont ScaledLabel::fontFor(double px, bool bold)
{
    const AppTheme& theme = AppTheme::current();
    QFont f;
    // The emoji family is listed second, so glyphs missing from the app font can come from it.
    f.setFamilies({AppTheme::fontFamily(), QStringLiteral("Noto Color Emoji")});
    // The scaled size is rounded and kept at least 1; if scaled gives 21.6, the font is 22 px.
    f.setPixelSize(std::max(1, int(std::lround(theme.scaled(px)))));
    f.setWeight(bold ? QFont::Bold : QFont::Normal);
    return f;
}

void ScaledLabel::restyle()
{
    const QFont f = fontFor(m_pixelSize, m_bold);
    // Font and palette are set only when they differ, so repeated restyles do not cause needless
    // font or palette change handling.
    if (font() != f)
        setFont(f);
    const QColor c = m_color.isValid() ? m_color : keypipColors().textPrimary;
    QPalette p = palette();
    if (p.color(QPalette::WindowText) != c) {
        p.setColor(QPalette::WindowText, c);
        p.setColor(QPalette::Text, c);
        setPalette(p);
    }
}

} // namespace keypip
