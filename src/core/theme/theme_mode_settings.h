#pragma once

#include "core/theme/visual_theme_style.h"

#include <QObject>

namespace keypip {

// The persisted light/dark/system choice and the visual style (file "theme_mode.json").
// One per process through instance(); tests may build their own. Emits changed() on
// every set, also when the value did not change; loading does not notify.
class ThemeModeSettings : public QObject {
    Q_OBJECT
public:
    static ThemeModeSettings& instance();
    explicit ThemeModeSettings(QObject* parent = nullptr);

    static QString fileName() { return QStringLiteral("theme_mode.json"); }

    // Reads the file once per object; later calls do nothing. A missing, damaged or
    // odd file leaves the defaults (system, standard) and logs one line.
    void ensureLoaded();
    bool isLoaded() const { return m_loaded; }

    ThemeMode mode() const { return m_mode; }
    VisualThemeStyle visualStyle() const { return m_visualStyle; }

    // Store, notify at once (the application re-themes), then persist. A failed write
    // keeps the new value for this run and logs.
    void setMode(ThemeMode mode);
    void setVisualStyle(VisualThemeStyle style);

signals:
    void changed();

private:
    void persist();

    ThemeMode m_mode = ThemeMode::system;
    VisualThemeStyle m_visualStyle = VisualThemeStyle::standard;
    bool m_loaded = false;
    bool m_keepDamaged = false; // an unreadable file is kept as "<name>.damaged" before the first write
};

} // namespace keypip
