/*
 * Derives keyboard and page sizes from the available space. Key width and height each start from a
 * preferred size times the scale. They are then capped by what fits in the area and by each
 * other's proportion, and clamped to a readable floor unless the cap is lower. fromSize derives a
 * page scale from the area relative to 960 × 560 and sizes the keyboard for 58 % of the inner
 * height.
 */
#include "core/layout/responsive_typing_metrics.h"

#include <algorithm>
#include <cmath>

namespace keypip {

namespace {

double validOr(double v, double fallback)
{
    return std::isfinite(v) && v > 0 ? v : fallback;
}

double clampReal(double v, double lo, double hi)
{
    return std::min(std::max(v, lo), hi);
}

// clamp that lets a cap below the floor win (and stays ≥ 0), so a cramped
// area gives small keys that fit rather than an ill-formed clamp.
double clampToCap(double v, double floor, double cap)
{
    if (cap < floor)
        return std::max(cap, 0.0);
    return std::max(clampReal(v, floor, cap), 0.0);
}

} // namespace

ResponsiveTypingMetrics ResponsiveTypingMetrics::forKeyboardSlot(double height, double scale, double width)
{
    const double W = validOr(width, 960);
    const double H = validOr(height, 280);
    const double s = validOr(scale, 1);

    // The width holds 10.8 key widths plus 32 × scale of padding: at width 960 and scale 1 the cap
    // is about 85.9, so the preferred 48 wins.
    const double widthCap = (W - 32 * s) / 10.8;
    double w = std::min(48 * s, widthCap);
    // Four rows share the height left after 52 × scale of padding, with 10 % held back: at height
    // 280 and scale 1 the cap is 51.3, so the preferred 50 stays.
    const double heightCap = (H - (32 * s + 8 * s) - 12 * s) / 4 * 0.9;
    double h = std::min(50 * s, heightCap);
    // Keeps keys near square: the height is at most 1.08 × the width, then the width is at most
    // the height / 0.95.
    h = std::min(h, 1.08 * w);
    w = std::min(w, h / 0.95);
    // The readable minimum follows the scale only between 0.85 and 1.0, so it ranges from 23.8 to
    // 28.
    const double floor = 28 * clampReal(s, 0.85, 1.0);

    ResponsiveTypingMetrics m;
    m.keyWidth = clampToCap(w, floor, widthCap);
    m.keyHeight = clampToCap(h, floor, heightCap);
    // The gap is 8 % of the key width, kept between 2 and 8 × scale: a 48-wide key gets 3.84.
    m.keyGap = clampReal(0.08 * m.keyWidth, 2, 8 * s);
    m.spaceWidth = clampToCap(4.8 * m.keyWidth, 140 * s, 0.55 * W);
    m.scale = s;
    return m;
}

ResponsiveTypingMetrics ResponsiveTypingMetrics::forKeyboardArea(double width, double height)
{
    const double w = std::isinf(width) || std::isnan(width) ? 960 : width;
    const double h = std::isinf(height) || std::isnan(height) ? 280 : height;
    // The scale follows the width relative to 960: a 1920-wide area gets 2, and a 600-wide one
    // gets the floor of 0.85.
    return forKeyboardSlot(h, clampReal(w / 960, 0.85, 2.8), w);
}

TypingViewportMetrics TypingViewportMetrics::fromSize(double width, double height)
{
    const double w = validOr(width, 960);
    const double h = validOr(height, 560);

    TypingViewportMetrics m;
    // The scale is the geometric mean of the two ratios: 1920 × 1120 gives sqrt(2 × 2) = 2.
    m.scale = clampReal(std::sqrt((w / 960) * (h / 560)), 0.85, 2.8);
    m.pageInset = 24 * clampReal(m.scale, 0.9, 1.6);
    m.promptFontSize = 28 * m.scale;
    m.hintFontSize = 14 * m.scale;
    m.donutDiameter = 88 * m.scale;
    m.donutIconSize = 32 * m.scale;
    m.donutValueFontSize = 22 * m.scale;
    m.donutLabelFontSize = 13 * m.scale;
    m.keyboard = ResponsiveTypingMetrics::forKeyboardSlot((h - 2 * m.pageInset) * 58 / 100, m.scale,
                                                          w - 2 * m.pageInset);
    return m;
}

} // namespace keypip
