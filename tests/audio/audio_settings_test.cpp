/*
 * Checks the persisted audio settings. It covers defaults on first start, setters that clamp and
 * then save all seven keys in a fixed order before notifying anyone, and loading of malformed
 * files. It also checks that each object loads once and that a failed write is logged. The fixture
 * gives every test a temporary data directory. file() reads the settings file back as raw bytes,
 * so key order and number formatting such as 1.0 versus 1 are compared exactly.
 */
#include "core/app_paths.h"
#include "core/audio/audio_settings.h"
#include "support/log_capture.h"
#include "support/temp_app_data.h"

#include <QFile>
#include <QSignalSpy>

using namespace keypip;

namespace {

class AudioSettingsTest : public keypip::test::TempAppDataTest {
protected:
    // Raw bytes rather than parsed JSON, so order and formatting are part of every comparison.
    QByteArray file() const { return readFile(AudioSettings::fileName()); }
};

// Exact bytes of a save made with nothing changed: the three switches, then the three volumes,
// then the theme as its string id.
const QByteArray kDefaultsFile =
    R"({"keyboardSoundEnabled":true,"effectSoundEnabled":true,"backgroundMusicEnabled":true,)"
    R"("keyboardVolume":0.55,"effectVolume":0.7,"musicVolume":0.22,"keyboardTheme":"mechanical"})";

} // namespace

TEST_F(AudioSettingsTest, FirstStartHasDefaultsAndWritesNothing)
{
    AudioSettings settings;
    QSignalSpy changed(&settings, &AudioSettings::changed);
    settings.ensureLoaded();
    EXPECT_TRUE(settings.isLoaded());
    EXPECT_TRUE(settings.keyboardSoundEnabled());
    EXPECT_TRUE(settings.effectSoundEnabled());
    EXPECT_TRUE(settings.backgroundMusicEnabled());
    EXPECT_DOUBLE_EQ(settings.keyboardVolume(), 0.55);
    EXPECT_DOUBLE_EQ(settings.effectVolume(), 0.7);
    EXPECT_DOUBLE_EQ(settings.musicVolume(), 0.22);
    EXPECT_EQ(settings.keyboardTheme(), KeyboardSoundTheme::mechanical);
    // Loading with no file falls back to defaults and creates nothing; only a save writes the
    // file.
    EXPECT_FALSE(QFile::exists(dataFile(AudioSettings::fileName())));
    EXPECT_EQ(changed.count(), 0);

    // An explicit save writes even when every value is still the default.
    settings.save();
    EXPECT_EQ(file(), kDefaultsFile);
}

TEST_F(AudioSettingsTest, SettersClampSaveTheSevenKeysInOrderAndTellListenersAfterTheWrite)
{
    AudioSettings settings;
    settings.ensureLoaded();

    // Each listener call must find its own change already on disk.
    QStringList seen;
    // The file is read inside the signal handler, so each entry records what was on disk at the
    // moment of notification.
    QObject::connect(&settings, &AudioSettings::changed, [&] { seen << QString::fromUtf8(file()); });

    // Volumes are clamped to the range 0 to 1, so 1.4 becomes 1.0 and -0.2 becomes 0.0.
    settings.setKeyboardVolume(1.4);
    settings.setMusicVolume(-0.2);
    settings.setEffectVolume(0.3);
    settings.setKeyboardSoundEnabled(false);
    settings.setEffectSoundEnabled(false);
    settings.setBackgroundMusicEnabled(false);
    settings.setKeyboardTheme(KeyboardSoundTheme::mechanicalAlt);

    EXPECT_DOUBLE_EQ(settings.keyboardVolume(), 1.0);
    EXPECT_DOUBLE_EQ(settings.musicVolume(), 0.0);
    // Seven setter calls give seven notifications, one per call, including the two that were
    // clamped.
    ASSERT_EQ(seen.size(), 7);
    EXPECT_TRUE(seen[0].contains(R"("keyboardVolume":1.0,)"));
    EXPECT_TRUE(seen[1].contains(R"("musicVolume":0.0,)"));
    EXPECT_TRUE(seen[2].contains(R"("effectVolume":0.3,)"));
    EXPECT_TRUE(seen[3].contains(R"("keyboardSoundEnabled":false,)"));
    EXPECT_TRUE(seen[4].contains(R"("effectSoundEnabled":false,)"));
    EXPECT_TRUE(seen[5].contains(R"("backgroundMusicEnabled":false,)"));
    EXPECT_EQ(file(), QByteArray(R"({"keyboardSoundEnabled":false,"effectSoundEnabled":false,)"
                                 R"("backgroundMusicEnabled":false,"keyboardVolume":1.0,"effectVolume":0.3,)"
                                 R"("musicVolume":0.0,"keyboardTheme":"mechanical_alt"})"));

    // A slider's quick run of changes ends with the last value in the file.
    for (double v : {0.1, 0.2, 0.3, 0.4})
        settings.setMusicVolume(v);
    EXPECT_TRUE(file().contains(R"("musicVolume":0.4,)"));
    // Four more calls raise the count from 7 to 11, so a rapid series isn't merged into fewer
    // notifications.
    EXPECT_EQ(seen.size(), 11);

    // A fresh object reads the file back, which proves the round trip, including the
    // mechanical_alt theme id.
    AudioSettings reread;
    reread.ensureLoaded();
    EXPECT_FALSE(reread.keyboardSoundEnabled());
    EXPECT_DOUBLE_EQ(reread.musicVolume(), 0.4);
    EXPECT_EQ(reread.keyboardTheme(), KeyboardSoundTheme::mechanicalAlt);
}

TEST_F(AudioSettingsTest, LoadsFilesOfEveryShape)
{
    struct Case {
        const char* name;
        QByteArray json;
        bool keyboardOn, effectOn, musicOn;
        double keyboardVolume, effectVolume, musicVolume;
        KeyboardSoundTheme theme;
        bool logged;
    };
    using T = KeyboardSoundTheme;
    // Fields are read in saved key order. The first value of the wrong type stops the load and
    // logs a line: fields read before it keep their file values and later ones stay at defaults.
    // The string volume case therefore keeps three false switches but default volumes and theme.
    // An unknown theme id, a null or an out-of-range volume are not errors: they fall back or are
    // kept as read, with no clamping on load.
    const Case cases[] = {
        {"unknown theme", R"({"keyboardTheme":"typewriter"})", true, true, true, 0.55, 0.7, 0.22,
         T::mechanical, false},
        {"integer volume", R"({"musicVolume":1})", true, true, true, 0.55, 0.7, 1.0, T::mechanical, false},
        {"unclamped volume", R"({"effectVolume":3.5})", true, true, true, 0.55, 3.5, 0.22, T::mechanical,
         false},
        {"nulls read as defaults",
         R"({"keyboardSoundEnabled":null,"keyboardVolume":null,"keyboardTheme":null})", true, true, true,
         0.55, 0.7, 0.22, T::mechanical, false},
        {"full file",
         R"({"keyboardSoundEnabled":false,"effectSoundEnabled":true,"backgroundMusicEnabled":false,)"
         R"("keyboardVolume":0.1,"effectVolume":0.2,"musicVolume":0.3,"keyboardTheme":"laptop"})",
         false, true, false, 0.1, 0.2, 0.3, T::laptop, false},
        {"string volume keeps what came before",
         R"({"keyboardSoundEnabled":false,"effectSoundEnabled":false,"backgroundMusicEnabled":false,)"
         R"("keyboardVolume":"loud","effectVolume":0.1,"musicVolume":0.1,"keyboardTheme":"classic"})",
         false, false, false, 0.55, 0.7, 0.22, T::mechanical, true},
        {"number as boolean", R"({"keyboardSoundEnabled":0})", true, true, true, 0.55, 0.7, 0.22,
         T::mechanical, true},
        {"boolean as volume", R"({"effectVolume":true})", true, true, true, 0.55, 0.7, 0.22, T::mechanical,
         true},
        {"number as theme", R"({"musicVolume":0.5,"keyboardTheme":2})", true, true, true, 0.55, 0.7, 0.5,
         T::mechanical, true},
        {"top level array", R"([true,false])", true, true, true, 0.55, 0.7, 0.22, T::mechanical, true},
        {"broken json", R"({"keyboardSoundEnabled":fal)", true, true, true, 0.55, 0.7, 0.22, T::mechanical,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case overwrites the same file and uses a fresh settings object, so no case sees
        // another's state.
        writeFile(AudioSettings::fileName(), c.json);
        // The capture exists before the load so it records the failure message.
        keypip::test::LogCapture log;
        AudioSettings settings;
        QSignalSpy changed(&settings, &AudioSettings::changed);
        settings.ensureLoaded();
        EXPECT_EQ(settings.keyboardSoundEnabled(), c.keyboardOn);
        EXPECT_EQ(settings.effectSoundEnabled(), c.effectOn);
        EXPECT_EQ(settings.backgroundMusicEnabled(), c.musicOn);
        EXPECT_DOUBLE_EQ(settings.keyboardVolume(), c.keyboardVolume);
        EXPECT_DOUBLE_EQ(settings.effectVolume(), c.effectVolume);
        EXPECT_DOUBLE_EQ(settings.musicVolume(), c.musicVolume);
        EXPECT_EQ(settings.keyboardTheme(), c.theme);
        EXPECT_EQ(log.contains("AudioSettings load failed: "), c.logged);
        EXPECT_EQ(changed.count(), 0); // a load tells no one
    }
}

TEST_F(AudioSettingsTest, LoadsOnceAndKeepsADamagedFileBesideTheRewrite)
{
    writeFile(AudioSettings::fileName(), "{not json");
    AudioSettings settings;
    settings.ensureLoaded();
    writeFile(AudioSettings::fileName(), R"({"musicVolume":0.9})");
    settings.ensureLoaded(); // not read again
    // 0.22 is the default, so the damaged file gave defaults and the good file written later was
    // never read.
    EXPECT_DOUBLE_EQ(settings.musicVolume(), 0.22);

    writeFile(AudioSettings::fileName(), "{not json");
    // Saving over a file that doesn't parse first keeps its bytes under the .damaged name, then
    // writes the new settings in its place.
    settings.setEffectVolume(0.5);
    EXPECT_EQ(readFile("audio_settings.json.damaged"), QByteArray("{not json"));
    EXPECT_TRUE(file().contains(R"("effectVolume":0.5,)"));
}

TEST_F(AudioSettingsTest, AFailedWriteIsLoggedKeepsTheValueAndStillTellsListeners)
{
    // The data directory is a plain file, so the write cannot happen.
    writeFile("blocker", "x");
    // With the data path pointing at a plain file, no directory can be made under it, so the save
    // fails.
    AppPaths::setOverride(dataFile("blocker"));
    keypip::test::LogCapture log;
    AudioSettings settings;
    settings.ensureLoaded();
    // The spy is attached after the load so that it counts only the setter's notification.
    QSignalSpy changed(&settings, &AudioSettings::changed);
    settings.setKeyboardVolume(0.9);
    // The new value is kept in memory even though it never reached disk.
    EXPECT_DOUBLE_EQ(settings.keyboardVolume(), 0.9);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(log.contains("AudioSettings save failed: "));
}
