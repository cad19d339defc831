/*
 * Lays out and paints the finger-zone legend from kFingerZones. entryRects does a greedy wrap into
 * lines and centres each line. heightFor, heightForWidth and both size hints are built on
 * entryRects. paintEvent draws from the same rects into a pixmap that is reused until size, scale
 * or pixel ratio change.
 */
#include "presentation/widgets/keyboard_zone_legend.h"

#include "core/theme/app_theme.h"
#include "domain/typing/keyboard_zones.h"
#include "presentation/widgets/kit_accessibility.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace keypip {

namespace {

const QColor kLabelColor(0x94, 0xA3, 0xB8);

} // namespace

KeyboardZoneLegend::KeyboardZoneLegend(double scale, QWidget* parent) : QWidget(parent), m_scale(scale)
{
    setObjectName(QStringLiteral("keyboardZoneLegend"));
    // The legend is only decoration, so clicks pass through to whatever lies beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    QStringList labels;
    for (FingerZone zone : kFingerZones)
        labels << fingerZoneLabel(zone);
    // Screen readers get all zone labels as one static text joined by "、".
    setAccessibleName(labels.join(QStringLiteral("、")));
    setAccessibleRole(this, QAccessible::StaticText);
}

void KeyboardZoneLegend::setScale(double scale)
{
    // Skipping an equal scale avoids a relayout; otherwise updateGeometry is needed because the
    // height for a given width depends on scale.
    if (scale == m_scale)
        return;
    m_scale = scale;
    updateGeometry();
    update();
}

QFont KeyboardZoneLegend::labelFont(double scale)
{
    QFont font(AppTheme::fontFamily());
    font.setPixelSize(std::max(1, int(std::lround(11 * scale))));
    return font;
}

double KeyboardZoneLegend::entryWidth(double scale, int index)
{
    const QFontMetricsF fm(labelFont(scale));
    // Entry width is a 12*scale square, a 4*scale gap, then the label.
    return 12 * scale + 4 * scale + fm.horizontalAdvance(fingerZoneLabel(kFingerZones[size_t(index)]));
}

QList<QRectF> KeyboardZoneLegend::entryRects(double scale, double width)
{
    const double spacing = 12 * scale;
    const double runSpacing = 6 * scale;
    const double height = std::max(12 * scale, QFontMetricsF(labelFont(scale)).height());

    // Fill lines left to right, then centre each line.
    QList<QList<double>> lines{{}};
    QList<double> lineWidths{0};
    for (int i = 0; i < int(kFingerZones.size()); ++i) {
        const double w = entryWidth(scale, i);
        double& used = lineWidths.last();
        // An entry always goes on an empty line even if it is wider than width, so width 0 gives
        // one entry per line. Example at scale 1, width 100, entries 40 each: 40 fits, 40+12+40 =
        // 92 fits, 92+12+40 = 144 does not, so the third entry starts a new line.
        if (!lines.last().isEmpty() && used + spacing + w > width) {
            lines.append(QList<double>());
            lineWidths.append(0);
        }
        lineWidths.last() += (lines.last().isEmpty() ? 0 : spacing) + w;
        lines.last().append(w);
    }
    QList<QRectF> rects;
    double y = 0;
    for (int l = 0; l < lines.size(); ++l) {
        // The 92-wide line above starts at (100-92)/2 = 4; a line wider than width gets a negative
        // x.
        double x = (width - lineWidths.at(l)) / 2;
        for (double w : lines.at(l)) {
            rects.append(QRectF(x, y, w, height));
            x += w + spacing;
        }
        y += height + runSpacing;
    }
    return rects;
}

int KeyboardZoneLegend::heightFor(double scale, double width)
{
    const QList<QRectF> rects = entryRects(scale, width);
    // Lines are laid top to bottom, so the last rect's bottom is the total height.
    return rects.isEmpty() ? 0 : int(std::ceil(rects.last().bottom()));
}

int KeyboardZoneLegend::heightForWidth(int width) const
{
    return heightFor(m_scale, width);
}

QSize KeyboardZoneLegend::sizeHint() const
{
    double w = 0;
    // This is the single-line width, so the hint asks for no wrapping.
    for (int i = 0; i < int(kFingerZones.size()); ++i)
        w += entryWidth(m_scale, i) + (i ? 12 * m_scale : 0);
    return QSize(int(std::ceil(w)), heightForWidth(int(std::ceil(w))));
}

QSize KeyboardZoneLegend::minimumSizeHint() const
{
    // Width 0 stacks every entry on its own line, which is the tallest the legend gets.
    return QSize(0, heightForWidth(0));
}

void KeyboardZoneLegend::paintEvent(QPaintEvent*)
{
    // Static: drawn once per size, then blitted (the key tiles' glow below it often
    // asks for a repaint of a strip of it).
    const qreal dpr = devicePixelRatioF();
    const QString key = QStringLiteral("%1/%2/%3/%4").arg(width()).arg(height()).arg(m_scale).arg(dpr);
    if (key != m_cacheKey) {
        m_cacheKey = key;
        // The pixmap is sized in device pixels, and the ratio set next makes it paint at widget
        // size.
        m_cache = QPixmap(size() * dpr);
        m_cache.setDevicePixelRatio(dpr);
        m_cache.fill(Qt::transparent);
        QPainter p(&m_cache);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setFont(labelFont(m_scale));
        const double square = 12 * m_scale;
        const QList<QRectF> rects = entryRects(width());
        for (int i = 0; i < rects.size(); ++i) {
            const FingerZone zone = kFingerZones[size_t(i)];
            const QRectF& r = rects.at(i);
            const QRectF box(r.left(), r.center().y() - square / 2, square, square);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor::fromRgba(fingerZoneColorArgb(zone)));
            p.drawRoundedRect(box, 3 * m_scale, 3 * m_scale);
            p.setPen(kLabelColor);
            // The label fills the rest of the entry after the square and its gap.
            const QRectF text(box.right() + 4 * m_scale, r.top(), r.right() - box.right() - 4 * m_scale,
                              r.height());
            p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, fingerZoneLabel(zone));
        }
    }
    QPainter p(this);
    p.drawPixmap(0, 0, m_cache);
}

} // namespace keypip
