#pragma once

#include "core/theme/app_theme.h"

#include <QObject>

class QVariantAnimation;

namespace keypip {

// Holds the theme in force and applies it to the application: palette, font and the
// application style (KeypipStyle, which draws plain Qt widgets from the theme). Painted views read
// AppTheme::current() in paintEvent and connect themeChanged to update(); during a theme animation
// themeChanged fires every frame with blended colours.
class ThemeNotifier : public QObject {
    Q_OBJECT
public:
    static ThemeNotifier& instance();

    const AppTheme& theme() const { return m_theme; }
    // The theme being animated towards (equal to theme() when idle).
    const AppTheme& target() const { return m_target; }
    bool isAnimating() const;

    // Makes `theme` the target. With `animateMs` > 0 the colours blend over that time;
    // sizes, radii and the style sheet switch at once. Text scale and icon size of the
    // scope are kept.
    void setTheme(const AppTheme& theme, int animateMs = 0);
    // Text scale and icon size of the age-band scope; replaces the previous values.
    void setUiScale(double textScale, double iconSize);

    // Whether changes are pushed to QApplication (palette, font, style); on by default.
    void setApplyToApplication(bool apply) { m_applyToApp = apply; }

signals:
    void themeChanged();

private:
    ThemeNotifier();
    void publish(const AppTheme& theme, bool structural);
    void applyToApplication(bool structural);

    AppTheme m_theme;
    AppTheme m_from;
    AppTheme m_target;
    QVariantAnimation* m_animation = nullptr;
    bool m_applyToApp = true;
    bool m_published = false; // the first theme is applied even when it equals the default
};

} // namespace keypip
