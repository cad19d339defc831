/*
 * Computes the on-screen keyboard's geometry from key metrics. Every row of kKeyboardRows is
 * centred in the given width, and each tile has a margin of keyGap on both sides. An optional
 * legend strip sits on top. The same layout serves painting and hit-testing: keyAt and tile search
 * the tile list linearly, and anchorDotRect places the home-row marker inside a tile.
 */
#include "core/layout/virtual_keyboard_layout.h"

#include <algorithm>
#include <cmath>

namespace keypip {

namespace {

double clampReal(double v, double lo, double hi)
{
    return std::min(std::max(v, lo), hi);
}

} // namespace

VirtualKeyboardLayout layoutVirtualKeyboard(const ResponsiveTypingMetrics& metrics, double width,
                                            std::optional<double> legendHeight)
{
    const double kw = std::max(metrics.keyWidth, 0.0);
    const double kh = std::max(metrics.keyHeight, 0.0);
    const double gap = std::max(metrics.keyGap, 0.0);
    const double spaceW = std::max(metrics.spaceWidth, 0.0);

    VirtualKeyboardLayout layout;
    // Labels grow with the key width but stay between 12 and 18: a width of 48 gives 17.28.
    layout.labelFontSize = clampReal(0.36 * kw, 12, 18);
    layout.spaceLabelFontSize = clampReal(0.75 * layout.labelFontSize, 10, 14);

    auto rowWidth = [&](const QString& keys) {
        const double tileW = keys == QLatin1String(" ") ? spaceW : kw;
        // Each tile counts with both of its margins: the top letter row at key width 48 and gap 4
        // is 10 × 56 = 560.
        return keys.size() * (tileW + 2 * gap);
    };
    for (const char* row : kKeyboardRows)
        layout.contentWidth = std::max(layout.contentWidth, rowWidth(QString::fromLatin1(row)));
    // A width that is not finite centres rows in the widest row, so that row starts at x = gap.
    const double areaWidth = std::isfinite(width) ? width : layout.contentWidth;

    double top = 0;
    if (legendHeight) {
        const double h = std::max(*legendHeight, 0.0);
        layout.legendRect = QRectF(0, 0, std::max(areaWidth, 0.0), h);
        // The legend strip is followed by 4 plus the gap, and then by the first row's own top
        // margin.
        top = h + 4 + gap;
    }

    // 26 letters plus the space bar.
    layout.tiles.reserve(27);
    for (const char* row : kKeyboardRows) {
        const QString keys = QString::fromLatin1(row);
        const bool spaceRow = keys == QLatin1String(" ");
        const double tileW = spaceRow ? spaceW : kw;
        // A row is offset by half of the area's spare width, then by the left margin of its first
        // tile.
        double x = (areaWidth - rowWidth(keys)) / 2 + gap;
        const double y = top + gap;
        for (QChar key : keys) {
            // The corner radius is 18 % of the tile width, kept between 6 and 10, so the wide
            // space bar gets 10.
            layout.tiles.append({QString(key), QRectF(x, y, tileW, kh), clampReal(0.18 * tileW, 6, 10)});
            x += tileW + 2 * gap;
        }
        // Letter rows are padded above and below; the space row only above.
        top += spaceRow ? gap + kh : kh + 2 * gap;
    }
    // The height ends after the space bar's top margin and tile, with no margin below it.
    layout.height = top;
    return layout;
}

std::optional<QString> VirtualKeyboardLayout::keyAt(const QPointF& point) const
{
    for (const KeyTileGeometry& t : tiles) {
        if (t.rect.contains(point))
            return t.key;
    }
    return std::nullopt;
}

const KeyTileGeometry* VirtualKeyboardLayout::tile(const QString& key) const
{
    for (const KeyTileGeometry& t : tiles) {
        if (t.key == key)
            return &t;
    }
    return nullptr;
}

QRectF anchorDotRect(const QRectF& tile)
{
    const double d = 8;
    // For a tile from y 0 to 50, the dot's top is at 50 − 5 − 8 = 37.
    return QRectF(tile.center().x() - d / 2, tile.bottom() - 0.1 * tile.height() - d, d, d);
}

} // namespace keypip
