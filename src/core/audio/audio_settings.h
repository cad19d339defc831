#pragma once

#include "core/audio/keyboard_sound_theme.h"

#include <QObject>

namespace keypip {

// The user's sound preferences, kept in "audio_settings.json". One process-wide
// instance; `changed()` tells listeners after every save (never after a load).
// Saves are synchronous, so they are written one at a time in the order of the
// changes and each listener call sees the file already written.
class AudioSettings : public QObject {
    Q_OBJECT
public:
    static constexpr double kDefaultKeyboardVolume = 0.55;
    static constexpr double kDefaultEffectVolume = 0.7;
    static constexpr double kDefaultMusicVolume = 0.22;

    explicit AudioSettings(QObject* parent = nullptr);

    static AudioSettings& instance();

    // Loads the file once per process; a missing file keeps the defaults, a
    // damaged one keeps what was read before the fault and is logged. Never fails.
    void ensureLoaded();
    bool isLoaded() const { return m_loaded; }

    // Writes the whole file, then emits changed(); a failed write is logged and
    // the in-memory values stay.
    void save();

    bool keyboardSoundEnabled() const { return m_keyboardSoundEnabled; }
    bool effectSoundEnabled() const { return m_effectSoundEnabled; }
    bool backgroundMusicEnabled() const { return m_backgroundMusicEnabled; }
    double keyboardVolume() const { return m_keyboardVolume; }
    double effectVolume() const { return m_effectVolume; }
    double musicVolume() const { return m_musicVolume; }
    KeyboardSoundTheme keyboardTheme() const { return m_keyboardTheme; }

    // Each assigns and saves; volumes are clamped to 0.0..1.0.
    void setKeyboardSoundEnabled(bool value);
    void setEffectSoundEnabled(bool value);
    void setBackgroundMusicEnabled(bool value);
    void setKeyboardVolume(double value);
    void setEffectVolume(double value);
    void setMusicVolume(double value);
    void setKeyboardTheme(KeyboardSoundTheme theme);

    static QString fileName() { return QStringLiteral("audio_settings.json"); }

signals:
    void changed();

private:
    bool m_keyboardSoundEnabled = true;
    bool m_effectSoundEnabled = true;
    bool m_backgroundMusicEnabled = true;
    double m_keyboardVolume = kDefaultKeyboardVolume;
    double m_effectVolume = kDefaultEffectVolume;
    double m_musicVolume = kDefaultMusicVolume;
    KeyboardSoundTheme m_keyboardTheme = KeyboardSoundTheme::mechanical;
    bool m_loaded = false;
    // The file on disk failed to load: keep a copy before the first save replaces it.
    bool m_keepDamagedOnSave = false;
};

} // namespace keypip
