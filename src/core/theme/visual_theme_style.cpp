/*
 * Converts VisualThemeStyle and ThemeMode to their stored ids and back, and gives translated
 * labels for the style. Parsing is exact and case-sensitive, and anything unrecognised, including
 * an empty string, falls back to the default (standard or system), so a stored value never fails
 * to parse.
 */
#include "core/theme/visual_theme_style.h"

#include <QCoreApplication>

namespace keypip {

QString id(VisualThemeStyle style)
{
    return style == VisualThemeStyle::playful ? QStringLiteral("playful") : QStringLiteral("standard");
}

VisualThemeStyle visualThemeStyleFromId(const QString& value)
{
    return value == QLatin1String("playful") ? VisualThemeStyle::playful : VisualThemeStyle::standard;
}

QString label(VisualThemeStyle style)
{
    return style == VisualThemeStyle::playful ? QCoreApplication::translate("VisualThemeStyle", "活泼")
                                              : QCoreApplication::translate("VisualThemeStyle", "标准");
}

QString id(ThemeMode mode)
{
    switch (mode) {
    case ThemeMode::light:
        return QStringLiteral("light");
    case ThemeMode::dark:
        return QStringLiteral("dark");
    case ThemeMode::system:
        // system falls through to the shared return below, which also answers for any value
        // outside the enum.
        break;
    }
    return QStringLiteral("system");
}

ThemeMode themeModeFromId(const QString& value)
{
    if (value == QLatin1String("light"))
        return ThemeMode::light;
    if (value == QLatin1String("dark"))
        return ThemeMode::dark;
    return ThemeMode::system;
}

} // namespace keypip
