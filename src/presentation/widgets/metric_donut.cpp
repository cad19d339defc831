/*
 * Draws a metric badge in two layers: a cached pixmap holding the disc, ring, icon and label, with
 * the value text painted fresh over it. staticLayer rebuilds the pixmap only when its key changes;
 * the key covers sizes, device pixel ratio, colours, icon, label and widget size. setValue
 * repaints only valueRect, and asks for a new layout only when a longer value no longer fits the
 * width. setSizes resets that check and lays out again. The vertical order is disc, gap, value
 * line, then label line, and all positions derive from the same helpers.
 */
#include "presentation/widgets/metric_donut.h"

#include "core/theme/app_theme.h"
#include "core/theme/keypip_colors.h"
#include "presentation/widgets/kit_accessibility.h"
#include "presentation/widgets/kit_paint.h"
#include "presentation/widgets/material_icons.h"

#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace keypip {

MetricDonut::MetricDonut(const QString& label, const QString& iconName, const QColor& color, QWidget* parent)
    : QWidget(parent), m_label(label), m_iconName(iconName), m_color(color)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleRole(this, QAccessible::StaticText);
    followTheme(this);
    refreshAccessibleName();
}

double MetricDonut::ringWidth(double size)
{
    // The ring is 3 at the default size of 88. Size 44 gives 1.5, clamped up to 2; size 176 gives
    // 6, clamped down to 5.
    return std::clamp(3 * size / 88, 2.0, 5.0);
}

double MetricDonut::valueGap(double size)
{
    // The gap is 8 px at size 88 and 4 px at size 44.
    return size / 88 * 8;
}

void MetricDonut::setValue(const QString& value)
{
    if (value == m_value)
        return;
    // Measuring text is costly; only a longer value can need more room.
    const bool longer = value.size() > m_measuredLength;
    m_value = value;
    refreshAccessibleName();
    if (longer) {
        m_measuredLength = int(value.size());
        // The 8 px matches the side padding that sizeHint adds.
        if (QFontMetricsF(valueFont()).horizontalAdvance(value) + 8 > width())
            updateGeometry();
    }
    // Repaints only the value strip, so the cached layer is not redrawn.
    update(valueRect());
}

void MetricDonut::setSizes(const Sizes& sizes)
{
    if (sizes == m_sizes)
        return;
    m_sizes = sizes;
    // The value font may have changed, so the next value is measured again from scratch.
    m_measuredLength = 0;
    updateGeometry();
    update();
}

void MetricDonut::refreshAccessibleName()
{
    // The accessible name is the label, a space, then the value, e.g. "准确率 97%".
    setAccessibleName(m_label + QLatin1Char(' ') + m_value);
}

QFont MetricDonut::valueFont() const
{
    QFont font(AppTheme::fontFamily());
    font.setWeight(QFont::Bold);
    font.setPixelSize(std::max(1, int(std::lround(m_sizes.valueFontSize))));
    return font;
}

QFont MetricDonut::labelFont() const
{
    QFont font(AppTheme::fontFamily());
    font.setPixelSize(std::max(1, int(std::lround(m_sizes.labelFontSize))));
    return font;
}

QRectF MetricDonut::discRect() const
{
    // The disc is centred horizontally at the top of the widget.
    return QRectF((width() - m_sizes.size) / 2, 0, m_sizes.size, m_sizes.size);
}

// Line boxes tighter than the CJK font's own (1.45 em): the value is digits and the
// label one short line, so neither needs the full ascent and descent.
double MetricDonut::valueLineHeight() const
{
    // At the default 22 px this is ceil(27.5) = 28.
    return std::ceil(m_sizes.valueFontSize * 1.25);
}

double MetricDonut::labelLineHeight() const
{
    // At the default 13 px this is ceil(18.2) = 19.
    return std::ceil(m_sizes.labelFontSize * 1.4);
}

QRect MetricDonut::valueRect() const
{
    // With default sizes, top is 88 + 8 = 96, so the strip spans y 92 to 128. toAlignedRect rounds
    // it outward to whole pixels.
    const double top = m_sizes.size + valueGap(m_sizes.size);
    // Wider than the line box: glyphs may reach a little beyond it.
    return QRectF(0, top - 4, width(), valueLineHeight() + 8).toAlignedRect();
}

QSize MetricDonut::sizeHint() const
{
    const QFontMetricsF value(valueFont());
    const QFontMetricsF label(labelFont());
    // Wide enough for a five-character value, so the row does not shift as numbers grow.
    const double w = std::max({m_sizes.size, value.horizontalAdvance(QStringLiteral("00:00")) + 8,
                               value.horizontalAdvance(m_value) + 8, label.horizontalAdvance(m_label) + 8});
    // With default sizes the height is 88 + 8 + 28 + 19 = 143.
    const double h = m_sizes.size + valueGap(m_sizes.size) + valueLineHeight() + labelLineHeight();
    return QSize(int(std::ceil(w)), int(std::ceil(h)));
}

QSize MetricDonut::minimumSizeHint() const
{
    // The minimum equals the hint, so a layout never squeezes the badge.
    return sizeHint();
}

const QPixmap& MetricDonut::staticLayer()
{
    const KeypipColors colors = keypipColors();
    const qreal dpr = devicePixelRatioF();
    // One string holds every input that changes the cached picture. width × 100000 + height packs
    // both dimensions into one number.
    const QString key = QStringLiteral("%1/%2/%3/%4/%5/%6/%7/%8/%9")
                            .arg(m_sizes.size)
                            .arg(m_sizes.iconSize)
                            .arg(dpr)
                            .arg(colors.panelFill.rgba())
                            .arg(colors.textSecondary.rgba())
                            .arg(m_color.rgba())
                            .arg(m_iconName, m_label)
                            .arg(width() * 100000 + height());
    // On a matching key with a live pixmap, the cached layer is reused.
    if (key == m_staticKey && !m_static.isNull())
        return m_static;
    // The pixmap is in device pixels. Setting its ratio lets the painter below work in widget
    // coordinates.
    m_static = QPixmap(size() * dpr);
    m_static.setDevicePixelRatio(dpr);
    m_static.fill(Qt::transparent);
    QPainter p(&m_static);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const double ring = ringWidth(m_sizes.size);
    const QRectF circle = discRect();
    p.setPen(Qt::NoPen);
    p.setBrush(colors.panelFill);
    p.drawEllipse(circle);
    p.setPen(QPen(withAlpha(m_color, 0.5), ring));
    p.setBrush(Qt::NoBrush);
    // The ring is inset by half its width so the stroke stays inside the disc.
    p.drawEllipse(circle.adjusted(ring / 2, ring / 2, -ring / 2, -ring / 2));
    MaterialIcons::paint(p, circle, m_iconName, m_color, m_sizes.iconSize);

    // The label's line box starts right after the value's line box.
    const double top = m_sizes.size + valueGap(m_sizes.size) + valueLineHeight();
    p.setFont(labelFont());
    p.setPen(colors.textSecondary);
    p.drawText(QRectF(0, top, width(), labelLineHeight()), Qt::AlignHCenter | Qt::AlignVCenter, m_label);
    p.end();
    m_staticKey = key;
    return m_static;
}

void MetricDonut::paintEvent(QPaintEvent* event)
{
    // Disc, icon and label come from the cached layer; only the value is drawn.
    QPainter p(this);
    p.drawPixmap(0, 0, staticLayer());
    // The cached layer is always drawn; the value text only when the dirty region touches its
    // strip.
    if (!valueRect().intersects(event->rect()))
        return;
    p.setRenderHint(QPainter::TextAntialiasing);
    const QFont font = valueFont();
    const QFontMetricsF fm(font);
    const double top = m_sizes.size + valueGap(m_sizes.size);
    // Centres the font's ascent-plus-descent box within the value line box, then moves down by the
    // ascent to reach the baseline.
    const double baseline = top + (valueLineHeight() - (fm.ascent() + fm.descent())) / 2 + fm.ascent();
    p.setFont(font);
    p.setPen(keypipColors().textPrimary);
    // Centres the value horizontally by its measured advance.
    p.drawText(QPointF((width() - fm.horizontalAdvance(m_value)) / 2, baseline), m_value);
}

} // namespace keypip
