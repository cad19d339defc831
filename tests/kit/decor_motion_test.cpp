/*
 * Tests for the playful decoration code. Pure functions turn a spec, a time in cycles and a layer
 * size into a pose, and those poses are checked against the closed-form formulas. Fixed spec lists
 * are checked at their ends. The easing curves and the button press scale are checked at key
 * points. Widget tests then check that the decor layer, the decor scope, the welcome background
 * and the jelly button animate only when the visual style and the desktop animation setting both
 * allow it; they share the ThemeModeSettings and DesktopAppearance singletons, which the fixture
 * resets.
 */
#include "core/theme/desktop_appearance.h"
#include "core/theme/theme_mode_settings.h"
#include "presentation/widgets/jelly_button.h"
#include "presentation/widgets/playful_decor_layer.h"
#include "presentation/widgets/playful_decor_motion.h"
#include "presentation/widgets/playful_decor_scope.h"
#include "presentation/widgets/welcome_playful_background.h"
#include "support/log_capture.h"
#include "support/temp_app_data.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace keypip;

namespace {
// A full turn in radians; times and phases are given in turns, so multiplying by this gives the
// angle.
constexpr double kTau = 2 * std::numbers::pi;
}

TEST(DecorMotionTest, PoseFollowsTheFormulas)
{
    const PlayfulDecorSpec spec{
        QStringLiteral("assets/decor/playful/keycap-a.png"), {0.78, 0.1}, 56, 0.22, 0.35, 10};
    const QSizeF layer(1000, 600);
    for (double t : {0.0, 0.1, 0.25, 0.5, 0.9}) {
        SCOPED_TRACE(t);
        // a is the time moved by the phase: at t = 0, a = 0.35 turns.
        const double a = t + 0.35, th = a * kTau;
        const DecorPose p = decorPose(spec, t, layer);
        EXPECT_NEAR(p.center.x(), 780 + std::sin(th) * 10, 1e-9);
        // x swings by the full drift on a sine and y by 0.65 × drift on a cosine, so the picture
        // traces an ellipse around its anchor.
        EXPECT_NEAR(p.center.y(), 60 + std::cos(th) * 10 * 0.65, 1e-9);
        // Opacity pulses between 0.7 and 1.0 times the base and is then clamped to [0.08, 0.45].
        EXPECT_NEAR(p.opacity, std::clamp(0.22 * (std::sin(th) * 0.15 + 0.85), 0.08, 0.45), 1e-12);
        // Scale runs a quarter turn ahead of the drift and stays between 0.88 and 1.0.
        EXPECT_NEAR(p.scale, std::sin((a + 0.25) * kTau) * 0.06 + 0.94, 1e-12);
    }
    // At t = 0 with phase 0 the picture sits right under its anchor, drift × 0.65 low.
    const PlayfulDecorSpec still{QStringLiteral("x"), {0.5, 0.5}, 10, 0.3, 0, 8};
    const DecorPose p0 = decorPose(still, 0, QSizeF(200, 100));
    EXPECT_NEAR(p0.center.x(), 100, 1e-9);
    EXPECT_NEAR(p0.center.y(), 50 + 8 * 0.65, 1e-9);
    // sin of a quarter turn is 1, so the scale peaks at 0.06 + 0.94 = 1.0.
    EXPECT_NEAR(p0.scale, 1.0, 1e-12);
}

TEST(DecorMotionTest, OpacityStaysWithinItsClamps)
{
    // This sweeps one full cycle in 201 steps with bases outside the clamp range, for example 0
    // and 1.0, to show the clamps hold at both ends.
    for (double base : {0.0, 0.01, 0.14, 0.35, 0.5, 0.9, 1.0}) {
        for (int i = 0; i <= 200; ++i) {
            const PlayfulDecorSpec spec{QStringLiteral("x"), {0.5, 0.5}, 40, base, 0.3, 6};
            const double o = decorPose(spec, i / 200.0, QSizeF(100, 100)).opacity;
            ASSERT_GE(o, 0.08) << base;
            ASSERT_LE(o, 0.45) << base;
        }
    }
}

TEST(DecorMotionTest, DecorationSets)
{
    const auto welcome = welcomeDecorSpecs();
    // Only the first and last entries are compared field by field, with the counts fixing how many
    // entries there are.
    ASSERT_EQ(welcome.size(), 7);
    EXPECT_EQ(welcome[0],
              (PlayfulDecorSpec{
                  QStringLiteral("assets/decor/playful/icon-rainbow.png"), {0.08, 0.06}, 96, 0.35, 0.1, 10}));
    EXPECT_EQ(
        welcome[6],
        (PlayfulDecorSpec{
            QStringLiteral("assets/decor/playful/star-blue-small-2.png"), {0.5, 0.9}, 32, 0.24, 0.85, 10}));
    const auto shell = shellDecorSpecs();
    ASSERT_EQ(shell.size(), 4);
    EXPECT_EQ(
        shell[0],
        (PlayfulDecorSpec{
            QStringLiteral("assets/decor/playful/icon-character-zi.png"), {0.92, 0.04}, 52, 0.18, 0.15, 6}));
    EXPECT_EQ(
        shell[3],
        (PlayfulDecorSpec{
            QStringLiteral("assets/decor/playful/star-pink-medium.png"), {0.9, 0.86}, 32, 0.15, 0.9, 5}));
}

TEST(DecorMotionTest, TwinkleStarsAndLetterSprites)
{
    const QSizeF layer(800, 500);
    for (double t : {0.0, 0.3, 0.77}) {
        for (int i = 0; i < kTwinkleStarCount; ++i) {
            // Each star is 0.2 turn behind the one before it; opacity ranges over 0.08..0.32 and
            // scale over 0.35..1.05.
            const double s = std::sin((i * 0.2 + t) * kTau);
            const TwinkleStarPose p = twinkleStarPose(i, t, layer);
            EXPECT_NEAR(p.opacity, s * 0.12 + 0.2, 1e-12);
            EXPECT_NEAR(p.scale, 0.35 * s + 0.7, 1e-12);
        }
        for (int i = 0; i < kLetterSpriteCount; ++i) {
            const QPointF tl = letterSpriteTopLeft(i, t, layer);
            // Letter sprites sit at these fractions of the layer and sway by 12 px across and 8 px
            // down, each index with its own phase.
            const QPointF base[] = {{0.22, 0.26}, {0.48, 0.32}, {0.72, 0.28}, {0.38, 0.72}};
            EXPECT_NEAR(tl.x(), base[i].x() * 800 + std::sin((0.25 * i + t) * kTau) * 12, 1e-9);
            EXPECT_NEAR(tl.y(), base[i].y() * 500 + std::cos((0.18 * i + t) * kTau) * 8, 1e-9);
        }
        EXPECT_NEAR(letterSpriteOpacity(t), std::sin(t * kTau) * 0.06 + 0.12, 1e-12);
    }
    // At t = 0, star 4 sits exactly at (0.15, 0.45) of the layer.
    EXPECT_EQ(twinkleStarPose(4, 0, layer).center, QPointF(0.15 * 800, 0.45 * 500));
    EXPECT_EQ(letterSpriteGlyph(2), QString::fromUtf8("★"));
    EXPECT_EQ(letterSpritePixelSize(2), 20);
    EXPECT_EQ(letterSpritePixelSize(3), 26);
}

TEST(DecorMotionTest, CurvesAndJellyScale)
{
    // Every curve maps 0 to 0 and 1 to 1.
    for (auto curve : {easeOutCubic, easeOut, easeInOut, easeOutBack}) {
        EXPECT_DOUBLE_EQ(curve(0.0), 0.0);
        EXPECT_DOUBLE_EQ(curve(1.0), 1.0);
    }
    EXPECT_NEAR(easeInOut(0.5), 0.5, 1e-3);
    EXPECT_GT(easeOutBack(0.7), 1.0);         // overshoots
    EXPECT_NEAR(elasticOut(0.1), 1.0, 1e-12); // sin(0) at t = p/4
    // Both elasticOut points fit 1 + 2^(−10t)·sin((t − 0.1)·τ/0.4): at t = 0.05 the angle is −τ/8.
    EXPECT_NEAR(elasticOut(0.05), 1 - std::pow(2.0, -0.5) * std::sin(kTau / 8), 1e-12);

    EXPECT_DOUBLE_EQ(jellyScale(0, true), 1.0);
    EXPECT_DOUBLE_EQ(jellyScale(1, true), 0.94);
    EXPECT_DOUBLE_EQ(jellyScale(1, false), 0.94);
    // While pressing, the scale eases toward 0.94 as 1 − 0.06 × easeOutCubic(v); v = 0.5 gives 1 −
    // 0.06 × 0.875 = 0.9475.
    EXPECT_NEAR(jellyScale(0.5, true), 1 - 0.06 * easeOutCubic(0.5), 1e-12);
    // Springing back overshoots past the resting size.
    EXPECT_LT(jellyScale(0.15, false), 0.94);
    EXPECT_GT(jellyScale(0.05, false), 0.96);
}

namespace {

// In these tests the second override flag turns animations on, and SetUp sets it to true. TearDown
// puts the style and the override back so the shared singletons do not leak into later tests.
class DecorWidgetTest : public keypip::test::TempAppDataTest {
protected:
    void SetUp() override
    {
        TempAppDataTest::SetUp();
        DesktopAppearance::instance().setOverride(false, true);
    }
    void TearDown() override
    {
        ThemeModeSettings::instance().setVisualStyle(VisualThemeStyle::standard);
        DesktopAppearance::instance().setOverride(false, false);
        TempAppDataTest::TearDown();
    }
};

} // namespace

TEST_F(DecorWidgetTest, LayerRunsOnlyWhenPlayfulAnimatedAndShown)
{
    ThemeModeSettings::instance().setVisualStyle(VisualThemeStyle::standard);
    QWidget host;
    host.resize(400, 300);
    // The layer is a child of host and is deleted with it.
    auto* layer = new PlayfulDecorLayer(shellDecorSpecs(), true, &host);
    layer->followParent();
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    EXPECT_FALSE(layer->drawsAnything());
    EXPECT_FALSE(layer->isRunning()); // standard style: nothing to animate
    // A transparent-for-mouse layer never takes clicks meant for the widgets under it.
    EXPECT_TRUE(layer->testAttribute(Qt::WA_TransparentForMouseEvents));

    ThemeModeSettings::instance().setVisualStyle(VisualThemeStyle::playful);
    // Changing the singleton's style starts an existing layer at once, without a new show.
    EXPECT_TRUE(layer->isRunning());
    QTRY_VERIFY(layer->t() > 0);
    layer->setAnimate(false);
    EXPECT_FALSE(layer->isRunning());
    // Turning animation off stops the layer and rewinds its time to 0; hiding the host also stops
    // it.
    EXPECT_EQ(layer->t(), 0.0);
    layer->setAnimate(true);
    host.hide();
    EXPECT_FALSE(layer->isRunning());
}

TEST_F(DecorWidgetTest, ScopeFollowsReduceMotion)
{
    ThemeModeSettings::instance().setVisualStyle(VisualThemeStyle::playful);
    DesktopAppearance::instance().setOverride(false, false);
    PlayfulDecorScope scope(new QWidget);
    scope.resize(300, 200);
    scope.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&scope));
    // Animations are off here, so even in playful style the layer does not animate.
    EXPECT_FALSE(scope.layer()->animate());
    EXPECT_FALSE(scope.layer()->isRunning());
    DesktopAppearance::instance().setOverride(false, true);
    // Turning animations back on starts the layer without a new show, and the layer fills the
    // scope.
    EXPECT_TRUE(scope.layer()->isRunning());
    EXPECT_EQ(scope.layer()->geometry(), scope.rect());
}

TEST_F(DecorWidgetTest, WelcomeBackgroundAnimatesSparklesOnlyInStandard)
{
    ThemeModeSettings::instance().setVisualStyle(VisualThemeStyle::standard);
    WelcomePlayfulBackground background(true);
    background.resize(640, 480);
    background.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&background));
    // In standard style only the background's own sparkle animation runs; in playful style only
    // its decor layer runs.
    EXPECT_TRUE(background.isRunning());
    EXPECT_FALSE(background.decorLayer()->isRunning());
    ThemeModeSettings::instance().setVisualStyle(VisualThemeStyle::playful);
    EXPECT_FALSE(background.isRunning());
    EXPECT_TRUE(background.decorLayer()->isRunning());
    background.setAnimate(false);
    EXPECT_FALSE(background.decorLayer()->isRunning());
    EXPECT_EQ(background.t(), 0.0);
}

TEST_F(DecorWidgetTest, MissingPictureDrawsNothingAndLogs)
{
    ThemeModeSettings::instance().setVisualStyle(VisualThemeStyle::playful);
    keypip::test::LogCapture log;
    PlayfulDecorLayer layer(
        {{QStringLiteral("assets/decor/playful/no-such-picture.png"), {0.5, 0.5}, 40, 0.4, 0, 0}}, false);
    layer.resize(100, 100);
    // grab() paints the layer once, which loads the missing picture and logs.
    const QImage image = layer.grab().toImage();
    EXPECT_TRUE(log.contains(
        QStringLiteral("PlayfulDecorLayer.load: missing picture assets/decor/playful/no-such-picture.png")));
    bool anyPainted = false;
    // The scan stops at the end of the first row that holds any pixel with nonzero alpha.
    for (int y = 0; y < image.height() && !anyPainted; ++y)
        for (int x = 0; x < image.width(); ++x)
            anyPainted = anyPainted || qAlpha(image.pixel(x, y)) != 0;
    EXPECT_FALSE(anyPainted);
}

TEST_F(DecorWidgetTest, JellyButtonShrinksOnPressUnlessAnimationsAreOff)
{
    JellyButton button(QStringLiteral("开始试玩"), JellyButtonVariant::primary, QStringLiteral("play_arrow"));
    button.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
    QSignalSpy clicked(&button, &QPushButton::clicked);
    QTest::mousePress(&button, Qt::LeftButton);
    // Pressing drives the controller up from 0 and shrinks the button below its resting size;
    // releasing emits clicked once and brings the controller back to 0 within 2 s.
    QTRY_VERIFY(button.controllerValue() > 0.2);
    EXPECT_LT(button.currentScale(), 1.0);
    QTest::mouseRelease(&button, Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(button.controllerValue(), 0.0, 2000);
    EXPECT_DOUBLE_EQ(button.currentScale(), 1.0);

    DesktopAppearance::instance().setOverride(false, false);
    QTest::mousePress(&button, Qt::LeftButton);
    QTest::qWait(60);
    // With animations off the press leaves the controller at 0, but the click still counts.
    EXPECT_EQ(button.controllerValue(), 0.0);
    QTest::mouseRelease(&button, Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 2);
}
