#pragma once

#include <QString>
#include <array>

namespace keypip {

// The calm standard look or the playful one with decorative pictures; stored by id.
enum class VisualThemeStyle { standard, playful };

inline constexpr std::array<VisualThemeStyle, 2> kVisualThemeStyles = {VisualThemeStyle::standard,
                                                                       VisualThemeStyle::playful};

QString id(VisualThemeStyle style);                         // "standard", "playful"
VisualThemeStyle visualThemeStyleFromId(const QString& id); // exactly "playful" is playful
QString label(VisualThemeStyle style);                      // "标准", "活泼" (settings page)

// Light, dark, or follow the desktop; stored by id.
enum class ThemeMode { system, light, dark };

inline constexpr std::array<ThemeMode, 3> kThemeModes = {ThemeMode::system, ThemeMode::light,
                                                         ThemeMode::dark};

QString id(ThemeMode mode);                   // "system", "light", "dark"
ThemeMode themeModeFromId(const QString& id); // exactly "light"/"dark", anything else system

enum class Brightness { light, dark };

} // namespace keypip
