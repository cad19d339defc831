/*
 * Computes the floating decoration layouts and the easing curves used by the playful widgets. Two
 * fixed lists give the welcome and shell pictures, each placed by fractional anchors. The pose
 * functions turn a loop value t into pixel positions, opacities and scales using sines of (t +
 * phase) × 2π, so each motion repeats once per turn of t. The ease functions are cubic Béziers
 * solved by bisection, and jellyScale combines them with elasticOut to shrink a pressed button
 * toward 0.94.
 */
#include "presentation/widgets/playful_decor_motion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace keypip {

namespace {
constexpr double kTwoPi = 2 * std::numbers::pi;

QString decor(const char* name)
{
    return QStringLiteral("assets/decor/playful/") + QLatin1String(name);
}
} // namespace

QList<PlayfulDecorSpec> welcomeDecorSpecs()
{
    // Each row holds asset, anchor, size, base opacity, phase and drift, in that order; the phases
    // differ so the pictures bob out of step.
    return {
        {decor("icon-rainbow.png"), {0.08, 0.06}, 96, 0.35, 0.1, 10},
        {decor("keycap-a.png"), {0.78, 0.1}, 56, 0.22, 0.35, 10},
        {decor("keycap-b.png"), {0.12, 0.72}, 52, 0.22, 0.55, 10},
        {decor("keycap-c.png"), {0.82, 0.68}, 54, 0.22, 0.75, 10},
        {decor("star-yellow-large.png"), {0.88, 0.42}, 44, 0.28, 0.2, 10},
        {decor("star-pink-medium.png"), {0.04, 0.38}, 36, 0.26, 0.65, 10},
        {decor("star-blue-small-2.png"), {0.5, 0.9}, 32, 0.24, 0.85, 10},
    };
}

QList<PlayfulDecorSpec> shellDecorSpecs()
{
    // The shell pictures sit nearer the corners with lower opacity and 4–6 px of drift, so they
    // stay fainter and calmer than the welcome set.
    return {
        {decor("icon-character-zi.png"), {0.92, 0.04}, 52, 0.18, 0.15, 6},
        {decor("star-yellow-large.png"), {0.02, 0.08}, 36, 0.16, 0.45, 5},
        {decor("icon-platform-stack.png"), {0.04, 0.88}, 40, 0.14, 0.7, 4},
        {decor("star-pink-medium.png"), {0.9, 0.86}, 32, 0.15, 0.9, 5},
    };
}

DecorPose decorPose(const PlayfulDecorSpec& spec, double t, const QSizeF& layer)
{
    // Example: phase 0.1 at t = 0.15 gives a = 0.25 and θ = π/2, so the offset is (drift, 0), the
    // opacity factor is 1.0 and the scale is sin(π) × 0.06 + 0.94 = 0.94.
    const double a = t + spec.phase;
    const double theta = a * kTwoPi;
    DecorPose pose;
    const QPointF offset(std::sin(theta) * spec.drift, std::cos(theta) * spec.drift * 0.65);
    pose.center = QPointF(spec.anchor.x() * layer.width(), spec.anchor.y() * layer.height()) + offset;
    // The factor runs from 0.7 to 1.0, and the clamp keeps even a large base opacity at 0.45 or
    // below.
    pose.opacity = std::clamp(spec.opacity * (std::sin(theta) * 0.15 + 0.85), 0.08, 0.45);
    pose.scale = std::sin((a + 0.25) * kTwoPi) * 0.06 + 0.94;
    return pose;
}

TwinkleStarPose twinkleStarPose(int i, double t, const QSizeF& layer)
{
    static constexpr QPointF kCenters[kTwinkleStarCount] = {
        {0.2, 0.12}, {0.65, 0.15}, {0.35, 0.88}, {0.9, 0.78}, {0.15, 0.45}};
    // Only the table index is clamped; an out-of-range i still shifts the phase below.
    const QPointF c = kCenters[std::clamp(i, 0, kTwinkleStarCount - 1)];
    const double s = std::sin((i * 0.2 + t) * kTwoPi);
    // The opacity stays within 0.08–0.32 and the scale within 0.35–1.05.
    return {QPointF(c.x() * layer.width(), c.y() * layer.height()), s * 0.12 + 0.2, 0.35 * s + 0.7};
}

QString letterSpriteGlyph(int i)
{
    switch (i) {
    case 0:
        return QStringLiteral("A");
    case 1:
        return QStringLiteral("B");
    case 2:
        return QStringLiteral("★");
    default:
        return QStringLiteral("♪");
    }
}

double letterSpritePixelSize(int i)
{
    return i == 2 ? 20 : 26;
}

QPointF letterSpriteTopLeft(int i, double t, const QSizeF& layer)
{
    static constexpr QPointF kPlaces[kLetterSpriteCount] = {
        {0.22, 0.26}, {0.48, 0.32}, {0.72, 0.28}, {0.38, 0.72}};
    const QPointF p = kPlaces[std::clamp(i, 0, kLetterSpriteCount - 1)];
    // Each sprite wobbles ±12 px across and ±8 px down; x and y use different per-index phase
    // steps, so the paths are not straight lines.
    return {p.x() * layer.width() + std::sin((0.25 * i + t) * kTwoPi) * 12,
            p.y() * layer.height() + std::cos((0.18 * i + t) * kTwoPi) * 8};
}

double letterSpriteOpacity(double t)
{
    return std::sin(t * kTwoPi) * 0.06 + 0.12;
}

double cubicBezier(double x1, double y1, double x2, double y2, double t)
{
    // Outside the open interval, t is returned as is, so the curve's ends are exact and no search
    // runs.
    if (t <= 0.0 || t >= 1.0)
        return t;
    const auto bez = [](double p1, double p2, double u) {
        const double v = 1 - u;
        return 3 * v * v * u * p1 + 3 * v * u * u * p2 + u * u * u;
    };
    // Find the parameter whose x is t, then answer its y.
    double lo = 0, hi = 1, u = t;
    // Each pass halves the bracket, so after 48 passes u is within 2^-48 of the parameter. This
    // relies on x rising with u, which holds for every caller here because x1 and x2 lie in 0–1.
    for (int k = 0; k < 48; ++k) {
        u = (lo + hi) / 2;
        if (bez(x1, x2, u) < t)
            lo = u;
        else
            hi = u;
    }
    return bez(y1, y2, u);
}

double easeOutCubic(double t)
{
    return cubicBezier(0.215, 0.61, 0.355, 1.0, t);
}

double easeOut(double t)
{
    return cubicBezier(0.25, 0.1, 0.25, 1.0, t);
}

double easeInOut(double t)
{
    return cubicBezier(0.42, 0.0, 0.58, 1.0, t);
}

double easeOutBack(double t)
{
    return cubicBezier(0.175, 0.885, 0.32, 1.275, t);
}

double elasticOut(double t, double period)
{
    const double s = period / 4.0;
    // At t = 0 the sine term is sin(−π/2) = −1, so the value starts at 0 and its decaying
    // oscillation settles toward 1.
    return std::pow(2.0, -10 * t) * std::sin((t - s) * kTwoPi / period) + 1.0;
}

double jellyScale(double value, bool useForwardCurve)
{
    double curved = value;
    // Only values strictly inside 0–1 go through a curve. At value 1, elasticOut with the default
    // period gives about 1.001, so skipping the curve keeps both ends at exactly 1.0 and 0.94.
    if (value > 0.0 && value < 1.0)
        curved = useForwardCurve ? easeOutCubic(value) : elasticOut(value);
    return 1.0 + (0.94 - 1.0) * curved;
}

} // namespace keypip
