#pragma once

#include "core/theme/keypip_colors.h" // withAlpha, lerpColor

#include <QColor>
#include <QPainterPath>
#include <QRectF>

class QPainter;
class QWidget;

namespace keypip {

// Soft drop shadow of a rounded rectangle: `blur` is the blur radius, `offset` moves it
// (y down). Drawn in slices from a small cached blurred shape; without `fillCenter` the
// middle (hidden under an opaque shape anyway) is left out.
void paintShadow(QPainter& painter, const QRectF& rect, qreal radius, qreal blur, QPointF offset,
                 const QColor& color, bool fillCenter = true);

// The same shadow blurred whole, with its middle: what the slices must look like.
void paintShadowUnsliced(QPainter& painter, const QRectF& rect, qreal radius, qreal blur, QPointF offset,
                         const QColor& color);

// Material-like elevation (0 none, 1 resting card, 2 raised, 3+ dialogs): a tight key
// shadow and a wide ambient one in `color`'s hue at the given strength, for opaque
// shapes drawn on top.
void paintElevation(QPainter& painter, const QRectF& rect, qreal radius, qreal elevation,
                    const QColor& color);

QPainterPath roundedRect(const QRectF& rect, qreal radius);

// Keyboard focus ring drawn outside `rect`.
void paintFocusRing(QPainter& painter, const QRectF& rect, qreal radius, const QColor& color);

// Repaints `widget` whenever the theme changes (every frame of a theme animation) and
// asks its layout again when the text scale or icon size changed.
void followTheme(QWidget* widget);

// True when the widget has focus that came from the keyboard (Tab, shortcuts), so a
// focus ring should show; mouse focus draws none.
bool hasVisibleFocus(const QWidget* widget);

} // namespace keypip
