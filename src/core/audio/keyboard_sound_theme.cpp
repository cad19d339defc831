/*
 * Converts keyboard sound themes to and from their stored ids, gives their translated labels and
 * descriptions, and builds the asset path of each key click.
 */
#include "core/audio/keyboard_sound_theme.h"

#include <QCoreApplication>

namespace keypip {

QString id(KeyboardSoundTheme theme)
{
    switch (theme) {
    case KeyboardSoundTheme::mechanical:
        return QStringLiteral("mechanical");
    case KeyboardSoundTheme::mechanicalAlt:
        return QStringLiteral("mechanical_alt");
    case KeyboardSoundTheme::classic:
        return QStringLiteral("classic");
    case KeyboardSoundTheme::laptop:
        return QStringLiteral("laptop");
    }
    // Reached only for a value outside the enumerators, which then reads as mechanical's id.
    return QStringLiteral("mechanical");
}

QString label(KeyboardSoundTheme theme)
{
    switch (theme) {
    case KeyboardSoundTheme::mechanical:
        // Translated under the "KeyboardSoundTheme" context; without a translation the source text
        // is returned.
        return QCoreApplication::translate("KeyboardSoundTheme", "机械键盘");
    case KeyboardSoundTheme::mechanicalAlt:
        return QCoreApplication::translate("KeyboardSoundTheme", "机械键盘 2");
    case KeyboardSoundTheme::classic:
        return QCoreApplication::translate("KeyboardSoundTheme", "老式机械键盘");
    case KeyboardSoundTheme::laptop:
        return QCoreApplication::translate("KeyboardSoundTheme", "笔记本键盘");
    }
    // An empty label for a value outside the enumerators.
    return {};
}

QString description(KeyboardSoundTheme theme)
{
    switch (theme) {
    case KeyboardSoundTheme::mechanical:
        return QCoreApplication::translate("KeyboardSoundTheme", "清脆段落感，默认推荐");
    case KeyboardSoundTheme::mechanicalAlt:
        return QCoreApplication::translate("KeyboardSoundTheme", "略亮、反馈更短");
    case KeyboardSoundTheme::classic:
        return QCoreApplication::translate("KeyboardSoundTheme", "偏低沉、尾音更长");
    case KeyboardSoundTheme::laptop:
        return QCoreApplication::translate("KeyboardSoundTheme", "轻柔短促，适合安静环境");
    }
    return {};
}

template <> std::optional<KeyboardSoundTheme> fromId<KeyboardSoundTheme>(const QString& value)
{
    // Linear search over the four themes with an exact, case-sensitive comparison, so "Mechanical"
    // gives none.
    for (KeyboardSoundTheme theme : kKeyboardSoundThemes) {
        if (id(theme) == value)
            return theme;
    }
    return std::nullopt;
}

KeyboardSoundTheme keyboardSoundThemeFromId(const QString& value)
{
    // Any id that matches no theme falls back to mechanical instead of failing.
    return fromId<KeyboardSoundTheme>(value).value_or(KeyboardSoundTheme::mechanical);
}

QString keyAssetPath(KeyboardSoundTheme theme, int n)
{
    // For example classic and 2 give "audio/keys/classic/key_2.wav"; n is inserted as given,
    // without a range check.
    return QStringLiteral("audio/keys/%1/key_%2.wav").arg(id(theme)).arg(n);
}

} // namespace keypip
