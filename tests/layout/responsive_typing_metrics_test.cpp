/*
 * Checks how page and keyboard-slot sizes turn into a scale and the sizes derived from it.
 * TypingViewportMetrics::fromSize gives a page scale, an inset and font sizes, and carries the
 * keyboard metrics for its slot. ResponsiveTypingMetrics computes key width, height, gap and space
 * bar for a slot, either from a given scale or by deriving the scale from the width. Invalid, NaN
 * or infinite sizes fall back to fixed defaults, and even tiny areas must give finite,
 * non-negative sizes.
 */
#include "core/layout/responsive_typing_metrics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace keypip;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Compares within 1e-3, so expected values rounded to four or five places, such as 43.3333, still
// pass.
void expectKeyboard(const ResponsiveTypingMetrics& m, double kw, double kh, double gap, double space,
                    const std::string& label)
{
    EXPECT_NEAR(m.keyWidth, kw, 1e-3) << label;
    EXPECT_NEAR(m.keyHeight, kh, 1e-3) << label;
    EXPECT_NEAR(m.keyGap, gap, 1e-3) << label;
    EXPECT_NEAR(m.spaceWidth, space, 1e-3) << label;
}

} // namespace

TEST(TypingViewportMetricsTest, ScaleInsetAndFontSizesFollowThePageArea)
{
    struct Case {
        double w, h, scale, inset;
    };
    // Scale is 1 at 960 × 560 and 2 at 1920 × 1120, so it tracks the page, clamped to 0.85 through
    // 2.8; the inset is 24 × scale, kept between 21.6 and 38.4.
    const Case cases[] = {
        {960, 560, 1.0, 24},     {1920, 1120, 2.0, 38.4}, // inset capped at 24 × 1.6
        {480, 280, 0.85, 21.6},                           // scale floor; inset floor 24 × 0.9
        {9600, 5600, 2.8, 38.4},                          // scale ceiling
        {0, 0, 1.0, 24},                                  // invalid sizes count as 960 × 560
        {-5, kNaN, 1.0, 24},     {kInf, kInf, 1.0, 24},
    };
    for (const Case& c : cases) {
        const auto m = TypingViewportMetrics::fromSize(c.w, c.h);
        const std::string label = std::to_string(c.w) + "x" + std::to_string(c.h);
        EXPECT_NEAR(m.scale, c.scale, 1e-9) << label;
        EXPECT_NEAR(m.pageInset, c.inset, 1e-9) << label;
        EXPECT_NEAR(m.promptFontSize, 28 * c.scale, 1e-9) << label;
        EXPECT_NEAR(m.hintFontSize, 14 * c.scale, 1e-9) << label;
        EXPECT_NEAR(m.donutDiameter, 88 * c.scale, 1e-9) << label;
        EXPECT_NEAR(m.donutIconSize, 32 * c.scale, 1e-9) << label;
        EXPECT_NEAR(m.donutValueFontSize, 22 * c.scale, 1e-9) << label;
        EXPECT_NEAR(m.donutLabelFontSize, 13 * c.scale, 1e-9) << label;
    }
}

TEST(TypingViewportMetricsTest, KeyboardGetsItsShareOfTheInsetPage)
{
    // 960 × 560 leaves a keyboard area of 912 × 296.96 at scale 1.
    const auto m = TypingViewportMetrics::fromSize(960, 560);
    // The 912 width is 960 less an inset of 24 on each side.
    EXPECT_EQ(m.keyboard, ResponsiveTypingMetrics::forKeyboardSlot(296.96, 1.0, 912));
    expectKeyboard(m.keyboard, 48, 50, 3.84, 230.4, "960x560");
    EXPECT_DOUBLE_EQ(m.keyboard.scale, 1.0);
}

TEST(ResponsiveTypingMetricsTest, FormulasAndCaps)
{
    struct Case {
        const char* label;
        double h, s, w;
        double kw, kh, gap, space;
    };
    // In the roomy case the gap 3.84 is 0.08 of the 48 key width and the space bar 230.4 is 4.8
    // times it; the narrow case keeps the same ratios to 43.3333.
    const Case cases[] = {
        {"roomy", 296.96, 1, 912, 48, 50, 3.84, 230.4},
        {"scale 2", 600, 2, 1800, 96, 100, 7.68, 460.8},
        // Narrow: the width cap (500 − 32) / 10.8 binds, height follows 1.08 × width.
        {"narrow", 296.96, 1, 500, 43.3333, 46.8, 3.46667, 208},
        // Low: the height cap 22.05 is below the floor 28, so the height cap
        // wins; the width keeps its floor and the space bar its minimum.
        {"low", 150, 1, 912, 28, 22.05, 2.24, 140},
        // Invalid sizes count as 960 × 280.
        {"invalid", 0, 1, -1, 48, 50, 3.84, 230.4},
        {"nan", kNaN, 1, kNaN, 48, 50, 3.84, 230.4},
        {"unbounded", kInf, 1, kInf, 48, 50, 3.84, 230.4},
    };
    for (const Case& c : cases) {
        const auto m = ResponsiveTypingMetrics::forKeyboardSlot(c.h, c.s, c.w);
        expectKeyboard(m, c.kw, c.kh, c.gap, c.space, c.label);
        EXPECT_DOUBLE_EQ(m.scale, c.s) << c.label;
    }
}

TEST(ResponsiveTypingMetricsTest, SelfMeasuredKeyboardScalesWithWidth)
{
    // forKeyboardArea picks its own scale: 1920 wide gives 2, 300 wide falls to the 0.85 floor,
    // and an unbounded area is measured as 960 × 280 at scale 1.
    EXPECT_EQ(ResponsiveTypingMetrics::forKeyboardArea(kInf, kInf),
              ResponsiveTypingMetrics::forKeyboardSlot(280, 1.0, 960));
    EXPECT_EQ(ResponsiveTypingMetrics::forKeyboardArea(1920, 400),
              ResponsiveTypingMetrics::forKeyboardSlot(400, 2.0, 1920));
    EXPECT_DOUBLE_EQ(ResponsiveTypingMetrics::forKeyboardArea(300, 200).scale, 0.85);
}

TEST(ResponsiveTypingMetricsTest, TinyAreasNeverGiveNegativeOrNonFiniteSizes)
{
    // Sizes run from 1 to 300 in both directions. Each page is checked together with slots at the
    // lowest and highest scale and a self-measured area.
    const double sizes[] = {1, 7, 20, 45, 60, 120, 300};
    for (double w : sizes) {
        for (double h : sizes) {
            const auto page = TypingViewportMetrics::fromSize(w, h);
            for (const auto& k : {page.keyboard, ResponsiveTypingMetrics::forKeyboardSlot(h, 0.85, w),
                                  ResponsiveTypingMetrics::forKeyboardSlot(h, 2.8, w),
                                  ResponsiveTypingMetrics::forKeyboardArea(w, h)}) {
                for (double v : {k.keyWidth, k.keyHeight, k.keyGap, k.spaceWidth}) {
                    EXPECT_TRUE(std::isfinite(v) && v >= 0) << w << "x" << h << " gave " << v;
                }
            }
        }
    }
}
