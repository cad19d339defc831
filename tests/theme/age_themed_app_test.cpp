/*
 * Tests the app-wide theme shell and how desktop appearance is read. `DesktopAppearance`,
 * `ThemeModeSettings` and `ThemeNotifier` are singletons that live across tests, so the fixture
 * forces the desktop to light with animations off and resets mode and style before each test. Each
 * test then changes the band, mode, style or desktop and reads `AppTheme::current()`, the
 * application palette or the notifier's blend state. The `DesktopAppearance` tests cover parsing
 * of gsettings output and, through a script placed on PATH, the initial read and the live monitor.
 */
#include "core/theme/age_themed_app.h"
#include "core/theme/desktop_appearance.h"
#include "core/theme/theme_mode_settings.h"
#include "core/theme/theme_notifier.h"
#include "support/temp_app_data.h"

#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace keypip;

namespace {

class AgeThemedAppTest : public keypip::test::TempAppDataTest {
protected:
    void SetUp() override
    {
        TempAppDataTest::SetUp();
        // In `setOverride`, the first argument is dark and the second is animations (as used at
        // 436 and 464). With animations off, tests that read `AppTheme::current()` right after a
        // change see the new theme at once.
        DesktopAppearance::instance().setOverride(false, false);
        ThemeModeSettings::instance().setMode(ThemeMode::system);
        ThemeModeSettings::instance().setVisualStyle(VisualThemeStyle::standard);
    }
    void TearDown() override
    {
        // The desktop override is reset on the way out. Mode and style are left as the test set
        // them; the next `SetUp` resets them.
        DesktopAppearance::instance().setOverride(false, false);
        TempAppDataTest::TearDown();
    }
};

// Turns a 0xRRGGBB literal into a `QColor` so it compares equal to theme colours.
QColor rgb(QRgb v)
{
    return QColor::fromRgb(v);
}

} // namespace

// A new app with no band set uses the junior band. The light and dark backgrounds checked here are
// the junior entries of the band table. In system mode the theme follows the desktop override
// until an explicit mode is chosen.
TEST_F(AgeThemedAppTest, GuestIsJuniorAndSystemFollowsTheDesktop)
{
    AgeThemedApp app(new QLabel(QStringLiteral("content")));
    EXPECT_EQ(app.ageBand(), AgeBand::junior);
    EXPECT_EQ(AppTheme::current().scaffoldBackground, rgb(0xF1F5F9));
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), rgb(0xF1F5F9));

    DesktopAppearance::instance().setOverride(true, false); // the desktop turns dark
    EXPECT_EQ(AppTheme::current().scaffoldBackground, rgb(0x1A1F2E));
    EXPECT_TRUE(AppTheme::current().isDark());

    ThemeModeSettings::instance().setMode(ThemeMode::light); // an explicit mode wins
    EXPECT_EQ(AppTheme::current().scaffoldBackground, rgb(0xF1F5F9));
}

// Changing the band rebuilds the current theme. For young, textScale is 1.15 and icons are 24 ×
// 1.2 = 28.8. With the playful style, teen gets radius 12 and the playful accent. textScale stays
// at the band's standard 0.95.
TEST_F(AgeThemedAppTest, BandAndStyleRebuildTheThemesAndTheScale)
{
    AgeThemedApp app;
    ThemeModeSettings::instance().setMode(ThemeMode::light);
    app.setAgeBand(AgeBand::young);
    EXPECT_EQ(AppTheme::current().scaffoldBackground, rgb(0xFFF7ED));
    EXPECT_DOUBLE_EQ(AppTheme::current().textScale, 1.15);
    EXPECT_DOUBLE_EQ(AppTheme::current().iconSize, 24 * 1.2);
    ThemeModeSettings::instance().setMode(ThemeMode::dark);
    EXPECT_EQ(AppTheme::current().scaffoldBackground, rgb(0x1E293B));

    ThemeModeSettings::instance().setVisualStyle(VisualThemeStyle::playful);
    app.setAgeBand(AgeBand::teen);
    EXPECT_EQ(AppTheme::current().card.radius, 12);
    EXPECT_DOUBLE_EQ(AppTheme::current().textScale, 0.95); // the scope ignores the style
    EXPECT_EQ(app.lightTheme().colorScheme.primary, rgb(0x0EA5E9));
}

// Animations are turned on, and the window must be exposed before the mode changes. The switch to
// dark then starts a blend: `target()` already holds the dark theme while `current()` moves
// towards it. The wait of up to 2000 ms must outlast the 200 ms blend.
TEST_F(AgeThemedAppTest, ThemeChangeBlendsOver200Milliseconds)
{
    DesktopAppearance::instance().setOverride(false, true);
    ThemeModeSettings::instance().setMode(ThemeMode::light);
    AgeThemedApp app;
    app.resize(400, 300);
    app.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&app));
    ThemeModeSettings::instance().setMode(ThemeMode::dark);
    EXPECT_TRUE(ThemeNotifier::instance().isAnimating());
    EXPECT_EQ(ThemeNotifier::instance().target().scaffoldBackground, rgb(0x1A1F2E));
    QTRY_VERIFY_WITH_TIMEOUT(!ThemeNotifier::instance().isAnimating(), 2000);
    EXPECT_EQ(AppTheme::current().scaffoldBackground, rgb(0x1A1F2E));
    // The gradient switches only at the end of the blend.
    EXPECT_EQ(keypipColors().backgroundGradient, KeypipColors::standardDark().backgroundGradient);
}

// `parseSettings` accepts both the full "schema key value" lines of a listing and the "key: value"
// lines of the monitor, applied on top of an earlier `State`. The rows show several rules. A
// gtk-theme containing dark makes it dark. color-scheme 'default' or 'prefer-light' clears dark,
// and enable-animations sets the animations flag. An unknown line, as in the last row, keeps the
// earlier state.
TEST(DesktopAppearanceTest, ReadsGnomeSettings)
{
    using State = DesktopAppearance::State;
    struct Row {
        const char* text;
        State before;
        bool dark, animations;
    };
    const Row rows[] = {
        {"org.gnome.desktop.interface color-scheme 'prefer-dark'\n", {}, true, true},
        {"org.gnome.desktop.interface color-scheme 'default'\n"
         "org.gnome.desktop.interface enable-animations false\n",
         {true, false, true},
         false,
         false},
        {"org.gnome.desktop.interface gtk-theme 'Adwaita-dark'\n", {}, true, true},
        {"gtk-theme: 'Adwaita'\n", {false, true, true}, false, true},
        {"enable-animations: true\n", {false, false, false}, false, true},
        {"color-scheme: 'prefer-light'\n", {true, false, true}, false, true},
        {"something else\n", {false, false, false}, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        const State s = DesktopAppearance::parseSettings(QString::fromUtf8(r.text), r.before);
        EXPECT_EQ(s.prefersDark(), r.dark);
        EXPECT_EQ(s.animationsEnabled, r.animations);
    }
}

// The real helper replaced by a script on PATH: the first reading says dark, and the
// monitor reports the desktop turning light a moment later.
TEST(DesktopAppearanceTest, ReadsAndFollowsTheDesktopThroughGsettings)
{
    QTemporaryDir bin;
    QFile script(bin.filePath(QStringLiteral("gsettings")));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // The fake helper prints a dark color-scheme for `list-recursively`. For `monitor` it prints
    // one change to 'default' after 0.3 s, then keeps running so the monitor process stays alive.
    script.write("#!/bin/sh\n"
                 "case \"$1\" in\n"
                 "  list-recursively) echo \"org.gnome.desktop.interface color-scheme 'prefer-dark'\" ;;\n"
                 "  monitor) sleep 0.3; echo \"color-scheme: 'default'\"; exec sleep 30 ;;\n"
                 "esac\n");
    script.close();
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    const QByteArray path = qgetenv("PATH"), bus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("PATH", bin.path().toLocal8Bit() + ':' + path);
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent"); // a session is there

    DesktopAppearance& desktop = DesktopAppearance::instance();
    desktop.setOverride(false, false);
    // Clearing the override makes `prefersDark` come from the script's first reading, which is
    // dark.
    desktop.clearOverride();
    EXPECT_TRUE(desktop.prefersDark());
    QSignalSpy changed(&desktop, &DesktopAppearance::changed);
    desktop.startMonitoring();
    QTRY_VERIFY_WITH_TIMEOUT(!desktop.prefersDark(), 5000);
    // The single change line from the monitor must raise exactly one `changed` signal.
    EXPECT_EQ(changed.count(), 1);

    desktop.setOverride(false, false); // ends the monitor
    // PATH and the bus address are restored for later tests. `isNull` tells an unset variable
    // apart from an empty one, so an unset bus address is unset again instead of being set to
    // empty.
    qputenv("PATH", path);
    if (bus.isNull())
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    else
        qputenv("DBUS_SESSION_BUS_ADDRESS", bus);
}
