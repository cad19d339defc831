/*
 * Loads and persists the user's sound preferences in a JSON file under the app data directory.
 * ensureLoaded reads the file once, field by field through small readers that throw on a wrongly
 * typed value; a throw stops the load, keeps the fields already assigned and marks the file so the
 * next save first keeps a copy of it. Every setter assigns and calls save, which rewrites the
 * whole object and emits changed().
 */
#include "core/audio/audio_settings.h"

#include "core/app_paths.h"
#include "core/debug_log.h"
#include "core/json_file.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace keypip {

namespace {

const char* const kKeyboardSoundEnabled = "keyboardSoundEnabled";
const char* const kEffectSoundEnabled = "effectSoundEnabled";
const char* const kBackgroundMusicEnabled = "backgroundMusicEnabled";
const char* const kKeyboardVolume = "keyboardVolume";
const char* const kEffectVolume = "effectVolume";
const char* const kMusicVolume = "musicVolume";
const char* const kKeyboardTheme = "keyboardTheme";

// An explicit JSON null counts as absent, so it yields the default rather than a type error.
bool isAbsent(const ordered_json& object, const char* key)
{
    const auto it = object.find(key);
    return it == object.end() || it->is_null();
}

// Absent or null reads as true.
bool readBool(const ordered_json& object, const char* key)
{
    if (isAbsent(object, key))
        return true;
    const ordered_json& v = object.at(key);
    // A present value of another type, such as 1 or "true", throws and ends the load at this
    // field.
    if (!v.is_boolean())
        throw std::runtime_error(std::string(key) + " is not a boolean");
    return v.get<bool>();
}

// Absent or null reads as the default; any number is taken as it is (not clamped).
double readVolume(const ordered_json& object, const char* key, double fallback)
{
    if (isAbsent(object, key))
        return fallback;
    const ordered_json& v = object.at(key);
    if (!v.is_number())
        throw std::runtime_error(std::string(key) + " is not a number");
    // A file value of 1.5 stays 1.5 in memory and is written back unchanged by save, since only
    // the setters clamp.
    return v.get<double>();
}

KeyboardSoundTheme readTheme(const ordered_json& object, const char* key)
{
    if (isAbsent(object, key))
        return KeyboardSoundTheme::mechanical;
    const ordered_json& v = object.at(key);
    if (!v.is_string())
        throw std::runtime_error(std::string(key) + " is not a string");
    // An unknown theme id does not throw; keyboardSoundThemeFromId maps it to mechanical, so it
    // does not mark the file as damaged.
    return keyboardSoundThemeFromId(QString::fromStdString(v.get<std::string>()));
}

double clampVolume(double value)
{
    // For example 1.3 becomes 1.0 and -0.2 becomes 0.0.
    return std::clamp(value, 0.0, 1.0);
}

} // namespace

AudioSettings::AudioSettings(QObject* parent) : QObject(parent) {}

AudioSettings& AudioSettings::instance()
{
    // Never destroyed: listeners and services hold it for the life of the process.
    static auto* settings = new AudioSettings;
    return *settings;
}

void AudioSettings::ensureLoaded()
{
    if (m_loaded)
        return;
    // Set before reading, so a load that fails is never retried and later calls return at once.
    m_loaded = true;

    const JsonReadResult read = readJsonFile(AppPaths::appDataFile(fileName()));
    // A missing file is not treated as damage: the defaults stay and the first save simply creates
    // the file.
    if (read.status == JsonReadResult::Status::Missing)
        return;
    try {
        if (read.status == JsonReadResult::Status::Damaged)
            throw std::runtime_error(read.error.toStdString());
        const ordered_json& object = read.value;
        if (!object.is_object())
            throw std::runtime_error("top level is not an object");
        // One field at a time, in file order: a fault keeps what was read before it.
        m_keyboardSoundEnabled = readBool(object, kKeyboardSoundEnabled);
        m_effectSoundEnabled = readBool(object, kEffectSoundEnabled);
        m_backgroundMusicEnabled = readBool(object, kBackgroundMusicEnabled);
        m_keyboardVolume = readVolume(object, kKeyboardVolume, kDefaultKeyboardVolume);
        m_effectVolume = readVolume(object, kEffectVolume, kDefaultEffectVolume);
        m_musicVolume = readVolume(object, kMusicVolume, kDefaultMusicVolume);
        m_keyboardTheme = readTheme(object, kKeyboardTheme);
    } catch (const std::exception& e) {
        // The next save copies the damaged file aside before overwriting it.
        m_keepDamagedOnSave = true;
        debugLog(QStringLiteral("AudioSettings load failed: ") + QString::fromUtf8(e.what()));
    }
}

void AudioSettings::save()
{
    // ordered_json keeps insertion order, so the keys are written in this order every time.
    ordered_json object = ordered_json::object();
    object[kKeyboardSoundEnabled] = m_keyboardSoundEnabled;
    object[kEffectSoundEnabled] = m_effectSoundEnabled;
    object[kBackgroundMusicEnabled] = m_backgroundMusicEnabled;
    object[kKeyboardVolume] = m_keyboardVolume;
    object[kEffectVolume] = m_effectVolume;
    object[kMusicVolume] = m_musicVolume;
    object[kKeyboardTheme] = id(m_keyboardTheme).toStdString();

    const QString path = AppPaths::appDataFile(fileName());
    if (m_keepDamagedOnSave) {
        keepDamagedCopy(path);
        // Cleared before the write, so the copy is made at most once even if the write then fails.
        m_keepDamagedOnSave = false;
    }
    QString error;
    if (!writeJsonFile(path, object, &error))
        debugLog(QStringLiteral("AudioSettings save failed: ") + error);
    // Emitted whether or not the write succeeded.
    emit changed();
}

void AudioSettings::setKeyboardSoundEnabled(bool value)
{
    m_keyboardSoundEnabled = value;
    // Saves even when the value is unchanged, so every call rewrites the file and emits changed().
    save();
}

void AudioSettings::setEffectSoundEnabled(bool value)
{
    m_effectSoundEnabled = value;
    save();
}

void AudioSettings::setBackgroundMusicEnabled(bool value)
{
    m_backgroundMusicEnabled = value;
    save();
}

void AudioSettings::setKeyboardVolume(double value)
{
    if (std::isnan(value))
        return; // not a volume at all; keep the current one
    m_keyboardVolume = clampVolume(value);
    save();
}

void AudioSettings::setEffectVolume(double value)
{
    if (std::isnan(value))
        return;
    m_effectVolume = clampVolume(value);
    save();
}

void AudioSettings::setMusicVolume(double value)
{
    if (std::isnan(value))
        return;
    m_musicVolume = clampVolume(value);
    save();
}

void AudioSettings::setKeyboardTheme(KeyboardSoundTheme theme)
{
    m_keyboardTheme = theme;
    save();
}

} // namespace keypip
