/*
 * Checks the keyboard sound theme table and that every audio file the app names is packaged as a
 * playable WAV. The first test walks the themes in settings-page order, checking the id, label,
 * description and the id round trip. The second gathers the key samples, the two effect sounds and
 * each scene's music track, then decodes each one from its resource URL.
 */
#include "core/audio/app_scene.h"
#include "core/audio/audio_player.h"
#include "core/audio/keyboard_sound_theme.h"
#include "core/audio/typing_sound_service.h"
#include "core/audio/wav_sample.h"

#include <gtest/gtest.h>

using namespace keypip;

TEST(KeyboardSoundThemeTest, IdsLabelsAndPaths)
{
    struct Case {
        KeyboardSoundTheme theme;
        const char* id;
        const char* label;
    };
    const Case cases[] = {
        {KeyboardSoundTheme::mechanical, "mechanical", "机械键盘"},
        {KeyboardSoundTheme::mechanicalAlt, "mechanical_alt", "机械键盘 2"},
        {KeyboardSoundTheme::classic, "classic", "老式机械键盘"},
        {KeyboardSoundTheme::laptop, "laptop", "笔记本键盘"},
    };
    // Checking the count first keeps the indexed loop from reading past kKeyboardSoundThemes.
    ASSERT_EQ(std::size(cases), kKeyboardSoundThemes.size());
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(kKeyboardSoundThemes[i], c.theme); // settings page order
        EXPECT_EQ(id(c.theme), QString(c.id));
        EXPECT_EQ(label(c.theme), QString::fromUtf8(c.label));
        EXPECT_FALSE(description(c.theme).isEmpty());
        EXPECT_EQ(keyboardSoundThemeFromId(c.id), c.theme);
    }
    EXPECT_EQ(description(KeyboardSoundTheme::mechanical), QString::fromUtf8("清脆段落感，默认推荐"));
    // Paths are built as audio/keys/<theme id>/key_<n>.wav.
    EXPECT_EQ(keyAssetPath(KeyboardSoundTheme::mechanicalAlt, 3), "audio/keys/mechanical_alt/key_3.wav");
    // Matching is exact: case counts and spaces aren't trimmed. Any miss, including an empty id,
    // falls back to mechanical.
    for (const char* unknown : {"", "Mechanical", "mechanical ", "typewriter"})
        EXPECT_EQ(keyboardSoundThemeFromId(unknown), KeyboardSoundTheme::mechanical) << unknown;
    // The generic fromId reports an unknown id as empty; the fallback to mechanical belongs to
    // keyboardSoundThemeFromId alone.
    EXPECT_FALSE(fromId<KeyboardSoundTheme>("typewriter").has_value());
}

TEST(KeyboardSoundThemeTest, EverySoundIsPackagedAndPlayable)
{
    QStringList paths;
    for (KeyboardSoundTheme theme : kKeyboardSoundThemes) {
        for (int n = 0; n < kKeySamplesPerTheme; ++n)
            paths << keyAssetPath(theme, n);
    }
    // Four themes giving 16 paths means four samples per theme.
    EXPECT_EQ(paths.size(), 16);
    paths << TypingSoundService::kWrongAsset << TypingSoundService::kCompleteAsset;
    for (AppScene scene : kAppScenes)
        paths << trackAssetPath(scene);
    for (const QString& path : paths) {
        const QUrl url = audioAssetUrl(path);
        // The URL is the relative path behind a qrc:/ prefix.
        EXPECT_EQ(url.toString(), "qrc:/" + path);
        QString error;
        const auto sample = loadWav(url, &error);
        // ASSERT, because the next line dereferences the sample.
        ASSERT_TRUE(sample) << path.toStdString() << ": " << error.toStdString();
        EXPECT_GT(sample->frames, 0) << path.toStdString();
    }
}
