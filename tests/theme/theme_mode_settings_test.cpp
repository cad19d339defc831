/*
 * Tests how `ThemeModeSettings` loads and saves theme_mode.json in a temporary data directory.
 * Each test builds its own instance instead of using the singleton and calls `ensureLoaded`. It
 * then checks mode and style, the file bytes, the `changed` signal, and the log lines captured by
 * `LogCapture`. The rules covered are these: exact-match parsing with a default per key, a single
 * load, listeners notified before the write, writes even when the value repeats, fixed key order,
 * a failed write keeping the value in memory, and a damaged file kept beside the new one.
 */
#include "core/theme/theme_mode_settings.h"
#include "support/log_capture.h"
#include "support/temp_app_data.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace keypip;
using keypip::test::LogCapture;

namespace {

class ThemeModeSettingsTest : public keypip::test::TempAppDataTest {};

const QString kFile = QStringLiteral("theme_mode.json");
// This prefix is matched with `contains`, so any text after it is accepted.
const QString kLoadFailed = QStringLiteral("ThemeModeSettings load failed: ");

} // namespace

// A row is logged whenever a key holds something other than an exact known string, including null,
// numbers, arrays and objects. The same applies when the file is not a JSON object at all: an
// array, cut-off JSON, empty text or non-JSON bytes. A missing key, as in {"mode":"system"}, just
// takes its default without a log line. A bad key falls back alone, so the other key still loads.
TEST_F(ThemeModeSettingsTest, FileContentsLoadByTheRules)
{
    struct Row {
        const char* file; // nullptr: no file
        ThemeMode mode;
        VisualThemeStyle style;
        bool logged;
    };
    const Row rows[] = {
        {nullptr, ThemeMode::system, VisualThemeStyle::standard, false},
        {R"({"mode":"dark","visualStyle":"playful"})", ThemeMode::dark, VisualThemeStyle::playful, false},
        {R"({"mode":"light","visualStyle":"standard"})", ThemeMode::light, VisualThemeStyle::standard, false},
        {R"({"mode":"system"})", ThemeMode::system, VisualThemeStyle::standard, false},
        {R"({"mode":null,"visualStyle":"playful"})", ThemeMode::system, VisualThemeStyle::playful, true},
        // Comparison is exact: capitals, other text and other types read as the defaults.
        {R"({"mode":"DARK","visualStyle":"playful"})", ThemeMode::system, VisualThemeStyle::playful, true},
        {R"({"mode":"dark","visualStyle":"Playful"})", ThemeMode::dark, VisualThemeStyle::standard, true},
        {R"({"mode":1,"visualStyle":true})", ThemeMode::system, VisualThemeStyle::standard, true},
        {R"({"mode":["dark"],"visualStyle":{"v":"playful"}})", ThemeMode::system, VisualThemeStyle::standard,
         true},
        {R"(["dark","playful"])", ThemeMode::system, VisualThemeStyle::standard, true},
        {R"({"mode":"dark",)", ThemeMode::system, VisualThemeStyle::standard, true},
        {"", ThemeMode::system, VisualThemeStyle::standard, true},
        {"\xff\xfe garbage", ThemeMode::system, VisualThemeStyle::standard, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.file ? r.file : "(no file)");
        // All rows share one data directory, so the file is removed first. That keeps each row
        // seeing only its own file, or none at all.
        QFile::remove(dataFile(kFile));
        if (r.file)
            writeFile(kFile, QByteArray(r.file));
        // The capture is created before the settings object so the load message lands in it. It is
        // destroyed at the end of each iteration, in reverse order of creation.
        LogCapture log;
        ThemeModeSettings settings;
        QSignalSpy changed(&settings, &ThemeModeSettings::changed);
        settings.ensureLoaded();
        EXPECT_EQ(settings.mode(), r.mode);
        EXPECT_EQ(settings.visualStyle(), r.style);
        EXPECT_EQ(log.contains(kLoadFailed), r.logged);
        EXPECT_EQ(changed.count(), 0); // loading does not notify
        EXPECT_TRUE(settings.isLoaded());
    }
}

// The second `ensureLoaded` does not read the file again, so the dark mode from the first load
// survives a rewrite on disk.
TEST_F(ThemeModeSettingsTest, LoadsOnlyOnce)
{
    writeFile(kFile, R"({"mode":"dark","visualStyle":"playful"})");
    ThemeModeSettings settings;
    settings.ensureLoaded();
    writeFile(kFile, R"({"mode":"light","visualStyle":"standard"})");
    settings.ensureLoaded();
    EXPECT_EQ(settings.mode(), ThemeMode::dark);
}

// The first `setMode` finds no file yet, so the listener's `readFile` returns empty. This shows
// that listeners run before the write. Each write is compact JSON with "mode" first and
// "visualStyle" second. The count of 4 is the three earlier sets plus the repeated system value,
// which still notifies and recreates the deleted file.
TEST_F(ThemeModeSettingsTest, SettersNotifyThenPersistInKeyOrder)
{
    ThemeModeSettings settings;
    settings.ensureLoaded();
    QByteArray seenOnNotify;
    int notified = 0;
    QObject::connect(&settings, &ThemeModeSettings::changed, [&] {
        ++notified;
        seenOnNotify = readFile(kFile);
    });
    settings.setMode(ThemeMode::dark);
    EXPECT_EQ(notified, 1);
    EXPECT_TRUE(seenOnNotify.isEmpty()); // listeners run before the write
    EXPECT_EQ(readFile(kFile), QByteArray(R"({"mode":"dark","visualStyle":"standard"})"));
    settings.setVisualStyle(VisualThemeStyle::playful);
    EXPECT_EQ(readFile(kFile), QByteArray(R"({"mode":"dark","visualStyle":"playful"})"));
    settings.setMode(ThemeMode::system);
    EXPECT_EQ(readFile(kFile), QByteArray(R"({"mode":"system","visualStyle":"playful"})"));
    // Same value again still notifies and writes.
    QFile::remove(dataFile(kFile));
    settings.setMode(ThemeMode::system);
    EXPECT_EQ(notified, 4);
    EXPECT_EQ(readFile(kFile), QByteArray(R"({"mode":"system","visualStyle":"playful"})"));

    // A fresh instance reads back exactly what was last written.
    ThemeModeSettings reread;
    reread.ensureLoaded();
    EXPECT_EQ(reread.mode(), ThemeMode::system);
    EXPECT_EQ(reread.visualStyle(), VisualThemeStyle::playful);
}

// `mkpath` makes a directory with the file's name, so saving fails. The new mode is still kept in
// memory and a save-failed line is logged.
TEST_F(ThemeModeSettingsTest, FailedWriteKeepsTheValueAndLogs)
{
    // A directory where the file should be: the write cannot replace it.
    ASSERT_TRUE(QDir(dataDir()).mkpath(kFile));
    ThemeModeSettings settings;
    settings.ensureLoaded();
    LogCapture log;
    settings.setMode(ThemeMode::light);
    EXPECT_EQ(settings.mode(), ThemeMode::light);
    EXPECT_TRUE(log.contains(QStringLiteral("ThemeModeSettings save failed: ")));
}

// "{broken" loads as defaults. On the first save, the original bytes are copied to
// theme_mode.json.damaged before the file is rewritten with the default mode and the newly set
// style.
TEST_F(ThemeModeSettingsTest, DamagedFileIsKeptBesideBeforeTheFirstWrite)
{
    writeFile(kFile, "{broken");
    ThemeModeSettings settings;
    settings.ensureLoaded();
    settings.setVisualStyle(VisualThemeStyle::playful);
    EXPECT_EQ(readFile(kFile + QStringLiteral(".damaged")), QByteArray("{broken"));
    EXPECT_EQ(readFile(kFile), QByteArray(R"({"mode":"system","visualStyle":"playful"})"));
}

// The id to enum conversions are exact. "PLAYFUL" and "Light" fall back to standard and system,
// while every mode in `kThemeModes` survives the round trip through `id`.
TEST(VisualThemeStyleTest, IdsAndLabels)
{
    EXPECT_EQ(id(VisualThemeStyle::standard), QStringLiteral("standard"));
    EXPECT_EQ(id(VisualThemeStyle::playful), QStringLiteral("playful"));
    EXPECT_EQ(label(VisualThemeStyle::standard), QString::fromUtf8("标准"));
    EXPECT_EQ(label(VisualThemeStyle::playful), QString::fromUtf8("活泼"));
    EXPECT_EQ(visualThemeStyleFromId(QStringLiteral("PLAYFUL")), VisualThemeStyle::standard);
    EXPECT_EQ(themeModeFromId(QStringLiteral("Light")), ThemeMode::system);
    for (ThemeMode m : kThemeModes)
        EXPECT_EQ(themeModeFromId(id(m)), m);
}
