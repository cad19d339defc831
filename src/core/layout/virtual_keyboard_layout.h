#pragma once

#include "core/layout/responsive_typing_metrics.h"

#include <QList>
#include <QRectF>
#include <QString>
#include <optional>

namespace keypip {

// One key tile as painted; its margins (keyGap each side) are not part of it.
struct KeyTileGeometry {
    QString key; // normalised: a lower-case letter, or " " for the space bar
    QRectF rect;
    double cornerRadius = 6;

    bool operator==(const KeyTileGeometry&) const = default;
};

// The on-screen keyboard's geometry: one pure step shared by painting and
// hit-testing. Coordinates are relative to the keyboard's top left corner.
struct VirtualKeyboardLayout {
    QList<KeyTileGeometry> tiles; // the 27 keys, row by row, left to right
    QRectF legendRect;            // the zone legend's strip; empty without one
    double contentWidth = 0;      // widest row: the keyboard's natural width
    double height = 0;            // the column's minimal height
    double labelFontSize = 12;
    double spaceLabelFontSize = 10;

    // The key whose tile contains `point`, none in gaps and margins.
    std::optional<QString> keyAt(const QPointF& point) const;
    // The tile of a normalised key, nullptr for keys not on the keyboard.
    const KeyTileGeometry* tile(const QString& key) const;
};

// The keys of each row, top to bottom; the last row is the space bar alone.
inline constexpr const char* kKeyboardRows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm", " "};

// Rows are centred in `width` (a width that is not finite centres them in the
// widest row). `legendHeight` reserves a strip on top for the zone legend,
// followed by a gap of 4 + keyGap; none means no legend.
VirtualKeyboardLayout layoutVirtualKeyboard(const ResponsiveTypingMetrics& metrics, double width,
                                            std::optional<double> legendHeight = std::nullopt);

// The home-row dot of a tile: 8 × 8, centred horizontally, its bottom 0.1 ×
// the tile's height above the tile's bottom edge.
QRectF anchorDotRect(const QRectF& tile);

} // namespace keypip
