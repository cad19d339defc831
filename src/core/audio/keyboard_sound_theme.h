#pragma once

#include <QString>
#include <array>
#include <optional>

namespace keypip {

// The four key-click sound sets, in the order the settings page lists them.
// Stored in audio_settings.json by id ("mechanical", "mechanical_alt", ...).
enum class KeyboardSoundTheme { mechanical, mechanicalAlt, classic, laptop };

inline constexpr std::array<KeyboardSoundTheme, 4> kKeyboardSoundThemes = {
    KeyboardSoundTheme::mechanical, KeyboardSoundTheme::mechanicalAlt, KeyboardSoundTheme::classic,
    KeyboardSoundTheme::laptop};

// Clicks per theme: key_0.wav .. key_3.wav.
inline constexpr int kKeySamplesPerTheme = 4;

QString id(KeyboardSoundTheme theme);
// Short name for the choice chip, translated.
QString label(KeyboardSoundTheme theme);
// One line shown under "键声主题" for the current theme, translated.
QString description(KeyboardSoundTheme theme);

// Generic reader for enumerations stored by name; none for an unknown name.
template <typename E> std::optional<E> fromId(const QString& id);

template <> std::optional<KeyboardSoundTheme> fromId<KeyboardSoundTheme>(const QString& id);

// The theme whose id equals `id` exactly; `mechanical` for anything else.
KeyboardSoundTheme keyboardSoundThemeFromId(const QString& id);

// Asset path of click n (0..3), e.g. "audio/keys/mechanical_alt/key_3.wav".
QString keyAssetPath(KeyboardSoundTheme theme, int n);

} // namespace keypip
