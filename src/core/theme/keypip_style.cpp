/*
 * Builds a proxy over Fusion that draws line edits, tooltips, scroll-area frames and scroll bars
 * from AppTheme::current() on each call, so a theme change shows at the next repaint. Line-edit
 * padding and height are scaled by the theme's text scale. Scroll bars have no arrow buttons:
 * subControlRect lays the slider along the whole bar, and drawComplexControl reuses that geometry
 * to paint only a rounded slider.
 */
#include "core/theme/keypip_style.h"

#include "core/theme/app_theme.h"

#include <QAbstractScrollArea>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOption>

#include <cmath>

namespace keypip {

namespace {

QColor alpha(QColor c, double a)
{
    c.setAlphaF(float(a));
    return c;
}

int scaled(double px)
{
    // Rounds to the nearest whole pixel; at a text scale of 1.25, 12 becomes 15 and 44 becomes 55.
    return int(std::lround(AppTheme::current().scaled(px)));
}

} // namespace

KeypipStyle::KeypipStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

void KeypipStyle::polish(QWidget* widget)
{
    QProxyStyle::polish(widget);
    // Hover tracking is needed for State_MouseOver to reach the line-edit outline and the
    // scroll-bar slider.
    if (qobject_cast<QScrollBar*>(widget) || qobject_cast<QLineEdit*>(widget))
        widget->setAttribute(Qt::WA_Hover);
}

int KeypipStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    switch (metric) {
    case PM_ScrollBarExtent:
        return 10;
    case PM_ScrollBarSliderMin:
        return 32;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

QSize KeypipStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                    const QWidget* widget) const
{
    if (type == CT_LineEdit) {
        const QSize s = QProxyStyle::sizeFromContents(type, option, size, widget);
        // Adds the scaled 12 px padding on each side of the width and keeps the height at least
        // the scaled 44 px.
        return {s.width() + 2 * scaled(12), std::max(s.height(), scaled(44))};
    }
    return QProxyStyle::sizeFromContents(type, option, size, widget);
}

QRect KeypipStyle::subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const
{
    if (element == SE_LineEditContents)
        return option->rect.adjusted(scaled(14), 2, -scaled(14), -2);
    return QProxyStyle::subElementRect(element, option, widget);
}

void KeypipStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                const QWidget* widget) const
{
    const AppTheme& t = AppTheme::current();
    switch (element) {
    case PE_PanelLineEdit: {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(option->rect).adjusted(1, 1, -1, -1);
        // Capping the radius at half the height turns a short field into a pill, not a distorted
        // rounded rectangle.
        const double radius = std::min(t.input.radius, r.height() / 2);
        QPainterPath path;
        path.addRoundedRect(r, radius, radius);
        const bool enabled = option->state & State_Enabled;
        // A disabled field keeps the fill colour at half alpha and draws no outline.
        painter->fillPath(path, enabled ? t.input.fill : alpha(t.input.fill, 0.5));
        // The focus ring is checked first, so a focused field never shows the hover outline.
        if (enabled && (option->state & State_HasFocus)) {
            painter->setPen(QPen(t.colorScheme.primary, 2));
            painter->drawPath(path);
        } else if (enabled && (option->state & State_MouseOver)) {
            painter->setPen(QPen(alpha(keypipColors(t).textSecondary, 0.35), 1));
            painter->drawPath(path);
        }
        painter->restore();
        return;
    }
    // Nothing is drawn here, because the panel above already draws the field's outline.
    case PE_FrameLineEdit:
        return;
    case PE_PanelTipLabel: {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
        // The fill comes from the widget's palette, which AppTheme::palette sets from the primary
        // text colour.
        painter->fillPath(path, option->palette.toolTipBase());
        painter->restore();
        return;
    }
    case PE_Frame:
        // Only scroll areas get the rounded frame; every other frame falls through to Fusion.
        if (qobject_cast<const QAbstractScrollArea*>(widget)) {
            painter->save();
            painter->setRenderHint(QPainter::Antialiasing);
            painter->setPen(
                QPen((option->state & State_HasFocus) ? t.colorScheme.primary : t.outline(), 1.5));
            painter->setBrush(Qt::NoBrush);
            painter->drawRoundedRect(QRectF(option->rect).adjusted(0.75, 0.75, -0.75, -0.75), t.input.radius,
                                     t.input.radius);
            painter->restore();
            return;
        }
        break;
    default:
        break;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

QRect KeypipStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                                  const QWidget* widget) const
{
    if (control != CC_ScrollBar)
        return QProxyStyle::subControlRect(control, option, sub, widget);
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (!bar)
        return QProxyStyle::subControlRect(control, option, sub, widget);
    // No arrow buttons: the groove is the whole bar and the slider moves along it.
    const bool horizontal = bar->orientation == Qt::Horizontal;
    const QRect groove = bar->rect;
    const int length = horizontal ? groove.width() : groove.height();
    // A range of zero or less leaves the slider at the full bar length.
    const int range = bar->maximum - bar->minimum;
    int sliderLen = length;
    if (range > 0)
        sliderLen = int(qint64(length) * bar->pageStep / (range + bar->pageStep));
    sliderLen =
        std::clamp(sliderLen, std::min(length, pixelMetric(PM_ScrollBarSliderMin, option, widget)), length);
    // The slider travels over the bar length minus its own length, honouring upsideDown.
    const int pos = sliderPositionFromValue(bar->minimum, bar->maximum, bar->sliderPosition,
                                            length - sliderLen, bar->upsideDown);
    const QRect slider = horizontal ? QRect(groove.x() + pos, groove.y(), sliderLen, groove.height())
                                    : QRect(groove.x(), groove.y() + pos, groove.width(), sliderLen);
    switch (sub) {
    case SC_ScrollBarGroove:
        return groove;
    case SC_ScrollBarSlider:
        return slider;
    case SC_ScrollBarSubPage:
        // The page-up area runs from the bar's start to the slider.
        return horizontal ? QRect(groove.x(), groove.y(), pos, groove.height())
                          : QRect(groove.x(), groove.y(), groove.width(), pos);
    case SC_ScrollBarAddPage:
        return horizontal
                   ? QRect(slider.right() + 1, groove.y(), groove.right() - slider.right(), groove.height())
                   : QRect(groove.x(), slider.bottom() + 1, groove.width(),
                           groove.bottom() - slider.bottom());
    case SC_ScrollBarAddLine:
    case SC_ScrollBarSubLine:
    case SC_ScrollBarFirst:
    case SC_ScrollBarLast:
        // Arrow and first/last controls get empty rects, so they can be neither hit nor drawn.
        return {};
    default:
        return QProxyStyle::subControlRect(control, option, sub, widget);
    }
}

void KeypipStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                     QPainter* painter, const QWidget* widget) const
{
    if (control != CC_ScrollBar) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const KeypipColors colors = keypipColors(AppTheme::current());
    const QRect slider = subControlRect(control, option, SC_ScrollBarSlider, widget);
    // The slider is emphasised while the bar is hovered or while the slider is the active
    // sub-control.
    const bool active = (option->state & State_MouseOver) || (option->activeSubControls & SC_ScrollBarSlider);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // Inset by 2 px on each side, with a radius of half the shorter side, so the slider is drawn
    // as a capsule; the groove is not painted at all.
    const QRectF r = QRectF(slider).adjusted(2, 2, -2, -2);
    const double radius = std::min(r.width(), r.height()) / 2;
    painter->setPen(Qt::NoPen);
    painter->setBrush(alpha(colors.textSecondary, active ? 0.6 : 0.35));
    painter->drawRoundedRect(r, radius, radius);
    painter->restore();
}

} // namespace keypip
