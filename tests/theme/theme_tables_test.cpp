/*
 * Table-driven checks of the theme data. They cover the per-band UI config for each style and
 * brightness, the four `KeypipColors` sets, and how `AppTheme` is built from a set and then
 * adjusted per age band. They also cover the blend and copy helpers, the age-scope scaling and the
 * fonts. Expected values are literals, so any change to a table must be copied here.
 * `AgeBandThemes` compares the theme's own colour set against the style's set with only the
 * background replaced. This ties the band tables and the colour sets together.
 */
#include "core/theme/age_band_ui_config.h"
#include "core/theme/age_band_ui_scope.h"
#include "core/theme/app_theme.h"
#include "core/theme/keypip_colors.h"

#include <gtest/gtest.h>

using namespace keypip;

namespace {
QColor rgb(QRgb v)
{
    return QColor::fromRgb(v);
}
} // namespace

// Twelve entries: two styles × two brightnesses × three bands. Text, icon and radius values depend
// on band and style but are the same in light and dark. Accent and background change with
// brightness.
TEST(AgeBandUiConfigTest, AllTwelveEntries)
{
    struct Row {
        bool playful, dark;
        AgeBand band;
        double text, icon, radius;
        QRgb accent, background;
    };
    const Row rows[] = {
        {false, false, AgeBand::young, 1.15, 1.2, 16, 0xF59E0B, 0xFFF7ED},
        {false, false, AgeBand::junior, 1.0, 1.0, 12, 0x16A34A, 0xF1F5F9},
        {false, false, AgeBand::teen, 0.95, 0.95, 8, 0x0284C7, 0xE2E8F0},
        {false, true, AgeBand::young, 1.15, 1.2, 16, 0xFBBF24, 0x1E293B},
        {false, true, AgeBand::junior, 1.0, 1.0, 12, 0x4ADE80, 0x1A1F2E},
        {false, true, AgeBand::teen, 0.95, 0.95, 8, 0x38BDF8, 0x0F172A},
        {true, false, AgeBand::young, 1.15, 1.25, 20, 0xF59E0B, 0xFFF7ED},
        {true, false, AgeBand::junior, 1.05, 1.1, 16, 0x22C55E, 0xFFF9F0},
        {true, false, AgeBand::teen, 1.0, 1.0, 12, 0x0EA5E9, 0xF0F9FF},
        {true, true, AgeBand::young, 1.15, 1.25, 20, 0xFBBF24, 0x241C2E},
        {true, true, AgeBand::junior, 1.05, 1.1, 16, 0x34D399, 0x1A1520},
        {true, true, AgeBand::teen, 1.0, 1.0, 12, 0x38BDF8, 0x15121C},
    };
    for (const Row& r : rows) {
        // The argument order is band, dark, playful, which differs from the row's field order of
        // playful, dark.
        const AgeBandUiConfig c = AgeBandUiConfig::forBand(r.band, r.dark, r.playful);
        SCOPED_TRACE(testing::Message()
                     << id(r.band).toStdString() << " dark=" << r.dark << " playful=" << r.playful);
        EXPECT_DOUBLE_EQ(c.textScale, r.text);
        EXPECT_DOUBLE_EQ(c.iconScale, r.icon);
        EXPECT_DOUBLE_EQ(c.cornerRadius, r.radius);
        EXPECT_EQ(c.accent, rgb(r.accent));
        EXPECT_EQ(c.background, rgb(r.background));
    }
}

// The third argument defaults to false. Casting 7, past teen, returns teen's entry, so any later
// position reads as the last band.
TEST(AgeBandUiConfigTest, PlayfulDefaultsToOffAndLaterPositionsReadAsTeen)
{
    EXPECT_EQ(AgeBandUiConfig::forBand(AgeBand::young, false),
              AgeBandUiConfig::forBand(AgeBand::young, false, false));
    // A band past the last position takes the last entry.
    EXPECT_EQ(AgeBandUiConfig::forBand(static_cast<AgeBand>(7), true, true),
              AgeBandUiConfig::forBand(AgeBand::teen, true, true));
}

TEST(KeypipColorsTest, TheFourSets)
{
    struct Row {
        const char* name;
        KeypipColors colors;
        QRgb background, surface, textPrimary, textSecondary, panelFill, g0, g1, g2, decorAccent;
    };
    const Row rows[] = {
        {"standard light", KeypipColors::standardLight(), 0xF1F5F9, 0xFFFFFF, 0x0F172A, 0x64748B, 0xF8FAFC,
         0xEFF6FF, 0xF1F5F9, 0xE2E8F0, 0x64748B},
        {"standard dark", KeypipColors::standardDark(), 0x1A1F2E, 0x252B3D, 0xF8FAFC, 0x94A3B8, 0x1A1F2E,
         0x1A1F2E, 0x1E293B, 0x0F172A, 0x94A3B8},
        {"playful light", KeypipColors::playfulLight(), 0xFFF9F0, 0xFFFFFF, 0x1E293B, 0x64748B, 0xFFF4E6,
         0xFFF0DB, 0xE0F2FE, 0xFCE7F3, 0xF59E0B},
        {"playful dark", KeypipColors::playfulDark(), 0x1A1520, 0x2A2438, 0xFEF3C7, 0xCBD5E1, 0x231E2E,
         0x2A1F3D, 0x1E293B, 0x312E40, 0xFBBF24},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(r.colors.background, rgb(r.background));
        EXPECT_EQ(r.colors.surface, rgb(r.surface));
        EXPECT_EQ(r.colors.textPrimary, rgb(r.textPrimary));
        EXPECT_EQ(r.colors.textSecondary, rgb(r.textSecondary));
        EXPECT_EQ(r.colors.panelFill, rgb(r.panelFill));
        EXPECT_EQ(r.colors.backgroundGradient[0], rgb(r.g0));
        EXPECT_EQ(r.colors.backgroundGradient[1], rgb(r.g1));
        EXPECT_EQ(r.colors.backgroundGradient[2], rgb(r.g2));
        EXPECT_EQ(r.colors.decorAccent, rgb(r.decorAccent));
    }
}

// `lerp` computes a + (b − a) × t per channel and truncates. Background red: 241 + (26 − 241) ×
// 0.5 = 133.5, giving 133. Green: 245 − 107 = 138. Blue: 249 − 101.5 = 147.5, giving 147. The
// gradient is always taken from the first set, even at t = 1. A missing second set returns the
// first unchanged.
TEST(KeypipColorsTest, LerpBlendsEveryColourButKeepsTheFirstGradient)
{
    const KeypipColors a = KeypipColors::standardLight();
    const KeypipColors b = KeypipColors::standardDark();
    const KeypipColors mid = a.lerp(b, 0.5);
    // 0xF1 + (0x1A - 0xF1) * 0.5 = 133.5 -> 133 (truncated), and so on per channel.
    EXPECT_EQ(mid.background, QColor(133, 138, 147));
    EXPECT_EQ(mid.surface, lerpColor(a.surface, b.surface, 0.5));
    EXPECT_EQ(mid.textPrimary, QColor(131, 136, 147));
    EXPECT_EQ(mid.backgroundGradient, a.backgroundGradient);
    EXPECT_EQ(a.lerp(b, 0.0).background, a.background);
    EXPECT_EQ(a.lerp(b, 1.0).background, b.background);
    EXPECT_EQ(a.lerp(b, 1.0).backgroundGradient, a.backgroundGradient);
    EXPECT_EQ(a.lerp(std::nullopt, 0.7), a);
}

TEST(KeypipColorsTest, CopyWithReplacesOnlyTheGivenFields)
{
    const KeypipColors a = KeypipColors::playfulLight();
    // `copyWith` takes a struct of optional fields. Only the fields that are given are replaced,
    // and an empty struct returns an equal set.
    const KeypipColors b = a.copyWith({.background = rgb(0x123456)});
    EXPECT_EQ(b.background, rgb(0x123456));
    EXPECT_EQ(b.copyWith({.background = a.background}), a);
    EXPECT_EQ(a.copyWith({}), a);
}

TEST(KeypipColorsTest, ThemeWithoutTheSetYieldsStandardDark)
{
    AppTheme theme = AppTheme::forAgeBand(AgeBand::young, Brightness::light, VisualThemeStyle::playful);
    theme.extension.reset();
    // With the extension set removed, `keypipColors` returns `standardDark` whatever band or style
    // the theme was built from.
    EXPECT_EQ(keypipColors(theme), KeypipColors::standardDark());
}

// `build` derives the base theme from one set. In light it uses the standard light primary, white
// on primary, a white background, elevation 1, a black shadow at 0.12 alpha and the secondary
// colour at 0.25 as the nav indicator. In dark it uses black on primary, a 0x121212 background,
// elevation 0 and a 0.35 indicator alpha. The dark filled-button foreground is the set's
// `textPrimary`.
TEST(AppThemeTest, BaseThemeFromAColourSet)
{
    const AppTheme light = AppTheme::build(KeypipColors::standardLight(), Brightness::light);
    EXPECT_EQ(light.colorScheme.primary, rgb(0x16A34A));
    EXPECT_EQ(light.colorScheme.onPrimary, rgb(0xFFFFFF));
    EXPECT_EQ(light.colorScheme.secondary, rgb(0xFB923C));
    EXPECT_EQ(light.colorScheme.background, rgb(0xFFFFFF));
    EXPECT_EQ(light.card.radius, 12);
    EXPECT_EQ(light.card.elevation, 1);
    EXPECT_EQ(light.card.shadowColor.rgb(), QColor(Qt::black).rgb());
    EXPECT_NEAR(light.card.shadowColor.alphaF(), 0.12, 0.001);
    EXPECT_EQ(light.navigationBar.indicator.rgb(), rgb(0xFB923C).rgb());
    EXPECT_NEAR(light.navigationBar.indicator.alphaF(), 0.25, 0.01);
    EXPECT_EQ(light.input.fill, rgb(0xE2E8F0));
    EXPECT_EQ(light.filledButton.foreground, rgb(0xFFFFFF));

    const AppTheme dark = AppTheme::build(KeypipColors::standardDark(), Brightness::dark);
    EXPECT_EQ(dark.colorScheme.primary, rgb(0x4ADE80));
    EXPECT_EQ(dark.colorScheme.onPrimary, rgb(0x000000));
    EXPECT_EQ(dark.colorScheme.background, rgb(0x121212));
    EXPECT_EQ(dark.card.elevation, 0);
    EXPECT_NEAR(dark.navigationBar.indicator.alphaF(), 0.35, 0.01);
    EXPECT_EQ(dark.input.fill, rgb(0x1E293B));
    EXPECT_EQ(dark.filledButton.foreground, KeypipColors::standardDark().textPrimary);
    EXPECT_NEAR(dark.divider.alphaF(), 0.25, 0.01);
}

// `forAgeBand` puts the band's background on the scaffold, the app bar and the set, and the band
// accent on the primary and the filled buttons. The nav indicator becomes the primary colour at
// 0.22 alpha in light and 0.35 in dark. Elevation is 1 for standard light, 0 for standard dark and
// 2 for playful. The filled-button foreground is white for standard light and the set's
// `textPrimary` in the other rows shown.
TEST(AppThemeTest, AgeBandThemes)
{
    struct Row {
        AgeBand band;
        Brightness brightness;
        VisualThemeStyle style;
        QRgb background, primary, secondary;
        double radius, elevation;
        QRgb filledForeground;
        double indicatorAlpha;
    };
    const QRgb white = 0xFFFFFF;
    const Row rows[] = {
        // Switching to dark changes a young child's page from #FFF7ED to #1E293B.
        {AgeBand::young, Brightness::light, VisualThemeStyle::standard, 0xFFF7ED, 0xF59E0B, 0xFB923C, 16, 1,
         white, 0.22},
        {AgeBand::young, Brightness::dark, VisualThemeStyle::standard, 0x1E293B, 0xFBBF24, 0xFB923C, 16, 0,
         0xF8FAFC, 0.35},
        {AgeBand::junior, Brightness::light, VisualThemeStyle::standard, 0xF1F5F9, 0x16A34A, 0xFB923C, 12, 1,
         white, 0.22},
        // Playful teen: radius 12 (not 8), accent #0EA5E9, dark text on the filled buttons.
        {AgeBand::teen, Brightness::light, VisualThemeStyle::playful, 0xF0F9FF, 0x0EA5E9, 0xFB7185, 12, 2,
         0x1E293B, 0.22},
        {AgeBand::teen, Brightness::dark, VisualThemeStyle::playful, 0x15121C, 0x38BDF8, 0xFB7185, 12, 2,
         0xFEF3C7, 0.35},
    };
    for (const Row& r : rows) {
        const AppTheme t = AppTheme::forAgeBand(r.band, r.brightness, r.style);
        SCOPED_TRACE(testing::Message() << id(r.band).toStdString() << " " << id(r.style).toStdString()
                                        << (r.brightness == Brightness::dark ? " dark" : " light"));
        EXPECT_EQ(t.scaffoldBackground, rgb(r.background));
        EXPECT_EQ(t.appBar.background, rgb(r.background));
        EXPECT_EQ(keypipColors(t).background, rgb(r.background));
        EXPECT_EQ(t.colorScheme.primary, rgb(r.primary));
        EXPECT_EQ(t.colorScheme.secondary, rgb(r.secondary));
        EXPECT_EQ(t.card.radius, r.radius);
        EXPECT_EQ(t.card.elevation, r.elevation);
        EXPECT_EQ(t.filledButton.background, rgb(r.primary));
        EXPECT_EQ(t.filledButton.foreground, rgb(r.filledForeground));
        EXPECT_EQ(t.navigationBar.indicator.rgb(), rgb(r.primary).rgb());
        EXPECT_NEAR(t.navigationBar.indicator.alphaF(), r.indicatorAlpha, 0.01);
        // The rest of the set is the style's own.
        const KeypipColors set = r.style == VisualThemeStyle::playful
                                     ? (r.brightness == Brightness::dark ? KeypipColors::playfulDark()
                                                                         : KeypipColors::playfulLight())
                                     : (r.brightness == Brightness::dark ? KeypipColors::standardDark()
                                                                         : KeypipColors::standardLight());
        // Only the background of the style's set is replaced. The band accent goes into the colour
        // scheme, not into the set.
        EXPECT_EQ(keypipColors(t), set.copyWith({.background = rgb(r.background)}));
    }
    const AppTheme playful =
        AppTheme::forAgeBand(AgeBand::junior, Brightness::light, VisualThemeStyle::playful);
    // The playful shadow alpha is 0.26, against 0.12 in the standard base theme.
    EXPECT_NEAR(playful.card.shadowColor.alphaF(), 0.26, 0.01);
}

TEST(AppThemeTest, LerpBlendsColoursAndKeepsTheFirstGradient)
{
    const AppTheme a = AppTheme::forAgeBand(AgeBand::junior, Brightness::light, VisualThemeStyle::standard);
    const AppTheme b = AppTheme::forAgeBand(AgeBand::junior, Brightness::dark, VisualThemeStyle::playful);
    // Scaffold colours blend like `lerpColor`. The colour set's gradient comes from `a`, as in
    // `KeypipColors::lerp`.
    const AppTheme mid = AppTheme::lerp(a, b, 0.5);
    EXPECT_EQ(mid.scaffoldBackground, lerpColor(a.scaffoldBackground, b.scaffoldBackground, 0.5));
    EXPECT_EQ(keypipColors(mid).backgroundGradient, keypipColors(a).backgroundGradient);
    EXPECT_EQ(AppTheme::lerp(a, b, 1.0).scaffoldBackground, b.scaffoldBackground);
}

// The scope's values equal the standard entries of the band table in both brightnesses. For young,
// the icon size is 24 × 1.2 = 28.8; for teen it is 24 × 0.95 = 22.8.
TEST(AgeBandUiScopeTest, ScaleIgnoresTheStyle)
{
    struct Row {
        AgeBand band;
        double text, icon;
    };
    for (const Row& r : {Row{AgeBand::young, 1.15, 24 * 1.2}, Row{AgeBand::junior, 1.0, 24},
                         Row{AgeBand::teen, 0.95, 24 * 0.95}}) {
        for (bool dark : {false, true}) {
            EXPECT_DOUBLE_EQ(AgeBandUiScope::textScaleFor(r.band, dark), r.text);
            EXPECT_DOUBLE_EQ(AgeBandUiScope::iconSizeFor(r.band, dark), r.icon);
        }
    }
}

TEST(AppThemeTest, FontsFollowTheTextScale)
{
    AppTheme t = AppTheme::forAgeBand(AgeBand::young, Brightness::light, VisualThemeStyle::standard);
    // textScale is set directly so the pixel sizes below depend only on it.
    t.textScale = 1.15;
    EXPECT_EQ(t.font(TextRole::bodyMedium).pixelSize(), 16); // 14 × 1.15 = 16.1
    EXPECT_EQ(t.font(TextRole::titleLarge).pixelSize(), 25); // 22 × 1.15 = 25.3
    EXPECT_TRUE(t.font(TextRole::bodyMedium).families().contains(QStringLiteral("Noto Sans CJK SC")));
}
