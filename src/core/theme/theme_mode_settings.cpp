/*
 * Loads and saves the theme mode and visual style as a two-key JSON object in the app-data
 * directory. ensureLoaded reads the file at most once and turns any unknown or non-string value
 * into the default (system, standard), logging which keys were odd. setMode and setVisualStyle
 * store the value, emit changed and then rewrite the whole file. A file that could not be parsed,
 * or was not an object, sets a flag so that the next write first keeps a damaged copy.
 */
#include "core/theme/theme_mode_settings.h"

#include "core/app_paths.h"
#include "core/debug_log.h"
#include "core/json_file.h"

namespace keypip {

ThemeModeSettings& ThemeModeSettings::instance()
{
    static ThemeModeSettings* settings = new ThemeModeSettings; // never disposed
    return *settings;
}

ThemeModeSettings::ThemeModeSettings(QObject* parent) : QObject(parent) {}

void ThemeModeSettings::ensureLoaded()
{
    if (m_loaded)
        return;
    m_loaded = true; // set first, so a failed read is not retried

    const JsonReadResult read = readJsonFile(AppPaths::appDataFile(fileName()));
    if (read.status == JsonReadResult::Status::Missing)
        return;
    if (read.status == JsonReadResult::Status::Damaged) {
        debugLog(QStringLiteral("ThemeModeSettings load failed: ") + read.error);
        // Unlike a missing file, a damaged one is set aside by the first persist() instead of
        // being silently overwritten.
        m_keepDamaged = true;
        return;
    }
    const ordered_json& root = read.value;
    if (!root.is_object()) {
        debugLog(QStringLiteral("ThemeModeSettings load failed: not a JSON object"));
        m_keepDamaged = true;
        return;
    }
    // An absent or non-string key gives an empty QString, which the FromId functions map to the
    // defaults.
    const auto text = [&root](const char* key) -> QString {
        const auto it = root.find(key);
        if (it == root.end() || !it->is_string())
            return {};
        return QString::fromStdString(it->get<std::string>());
    };
    // An absent key is not odd, so a file without "visualStyle" logs nothing. A number, or "DARK"
    // (the comparison is case-sensitive), returns true.
    const auto oddValue = [&root](const char* key, std::initializer_list<const char*> allowed) {
        const auto it = root.find(key);
        if (it == root.end())
            return false;
        if (!it->is_string())
            return true;
        for (const char* a : allowed) {
            if (it->get<std::string>() == a)
                return false;
        }
        return true;
    };

    m_mode = themeModeFromId(text("mode"));
    m_visualStyle = visualThemeStyleFromId(text("visualStyle"));

    // Values of another type or unknown text ("DARK") read as the defaults; say so once.
    QStringList odd;
    if (oddValue("mode", {"light", "dark", "system"}))
        odd << QStringLiteral("mode");
    if (oddValue("visualStyle", {"standard", "playful"}))
        odd << QStringLiteral("visualStyle");
    // At most one line per load, listing every odd key together, e.g. "mode, visualStyle".
    if (!odd.isEmpty())
        debugLog(QStringLiteral("ThemeModeSettings load failed: unexpected value of ") +
                 odd.join(QStringLiteral(", ")) + QStringLiteral(", default used"));
}

// There is no equality check, so listeners re-theme on every call, and they do so before the
// write, which may fail.
void ThemeModeSettings::setMode(ThemeMode mode)
{
    m_mode = mode;
    emit changed();
    persist();
}

void ThemeModeSettings::setVisualStyle(VisualThemeStyle style)
{
    m_visualStyle = style;
    emit changed();
    persist();
}

void ThemeModeSettings::persist()
{
    // Both fields are written, one pair each, so any other keys an older file held are dropped on
    // the first save.
    ordered_json root = ordered_json::object();
    root["mode"] = id(m_mode).toStdString();
    root["visualStyle"] = id(m_visualStyle).toStdString();
    const QString path = AppPaths::appDataFile(fileName());
    // The flag is cleared after one copy, so later saves overwrite the file this run wrote without
    // copying it again.
    if (m_keepDamaged) {
        keepDamagedCopy(path);
        m_keepDamaged = false;
    }
    QString error;
    if (!writeJsonFile(path, root, &error))
        debugLog(QStringLiteral("ThemeModeSettings save failed: ") + error);
}

} // namespace keypip
