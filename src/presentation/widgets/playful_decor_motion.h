#pragma once

#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>

namespace keypip {

// One floating picture of a decoration layer.
struct PlayfulDecorSpec {
    QString asset;      // picture path, e.g. "assets/decor/playful/keycap-a.png"
    QPointF anchor;     // fractions 0–1 of the layer's width and height
    double size = 0;    // edge length, logical pixels
    double opacity = 0; // base opacity
    double phase = 0;   // offset in turns
    double drift = 0;   // amplitude, logical pixels

    bool operator==(const PlayfulDecorSpec&) const = default;
};

// The 7 pictures behind the welcome page and the 4 over the main shell.
QList<PlayfulDecorSpec> welcomeDecorSpecs();
QList<PlayfulDecorSpec> shellDecorSpecs();

// Where and how one picture is drawn at loop value t (0–1) in a layer of `layer` size.
struct DecorPose {
    QPointF center;     // anchor point plus the drift offset
    double opacity = 0; // base × (sin θ × 0.15 + 0.85), clamped to 0.08–0.45
    double scale = 1;   // sin((a + 0.25) × 2π) × 0.06 + 0.94
};
DecorPose decorPose(const PlayfulDecorSpec& spec, double t, const QSizeF& layer);

// Standard-style sparkles of the welcome background (i counts from 0).
inline constexpr int kTwinkleStarCount = 5;
inline constexpr int kLetterSpriteCount = 4;
struct TwinkleStarPose {
    QPointF center;     // in layer pixels
    double opacity = 0; // s × 0.12 + 0.2 with s = sin((i × 0.2 + t) × 2π)
    double scale = 1;   // 0.35 × s + 0.7
};
TwinkleStarPose twinkleStarPose(int i, double t, const QSizeF& layer);
QString letterSpriteGlyph(int i);    // "A", "B", "★", "♪"
double letterSpritePixelSize(int i); // 20 for "★", 26 for the others
QPointF letterSpriteTopLeft(int i, double t, const QSizeF& layer);
double letterSpriteOpacity(double t); // sin(t × 2π) × 0.06 + 0.12

// Animation curves as cubic Béziers through (0,0), (x1,y1), (x2,y2), (1,1).
double cubicBezier(double x1, double y1, double x2, double y2, double t);
double easeOutCubic(double t); // (0.215, 0.61, 0.355, 1)
double easeOut(double t);      // (0.25, 0.1, 0.25, 1)
double easeInOut(double t);    // (0.42, 0, 0.58, 1)
double easeOutBack(double t);  // (0.175, 0.885, 0.32, 1.275): slight overshoot
// 2^(−10t) · sin((t − p/4) · 2π / p) + 1, period p.
double elasticOut(double t, double period = 0.4);

// Jelly button press: controller value 0–1 → scale 1.0 → 0.94. The forward curve is
// ease-out-cubic and the reverse curve elastic-out; which one applies is fixed when a
// run starts from rest and kept until the controller rests again at either end, so a
// quick tap springs back smoothly and a long press wobbles.
double jellyScale(double controllerValue, bool useForwardCurve);

// Loop lengths of the controllers.
inline constexpr int kDecorLayerLoopMs = 9000;
inline constexpr int kWelcomeBackgroundLoopMs = 8000;
inline constexpr int kJellyForwardMs = 520;
inline constexpr int kJellyReverseMs = 380;

} // namespace keypip
