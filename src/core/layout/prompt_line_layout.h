#pragma once

#include <QList>
#include <QRectF>
#include <QSizeF>

namespace keypip {

// Cells of the prompt line placed as one flowing run: wrapped only when the
// next cell does not fit the width, every line centred, cells of a line
// aligned at their bottoms. Coordinates are relative to the line's top left.
struct PromptLineLayout {
    QList<QRectF> cells; // same order as the sizes given
    QSizeF size;         // the width used and the total height

    // Index of the cell containing `point`, -1 when none.
    int cellAt(const QPointF& point) const;
};

// A width that is not finite lays every cell on one line; a cell wider than
// the width gets a line of its own. `spacing` separates cells on a line,
// `lineSpacing` separates lines.
PromptLineLayout layoutPromptLine(const QList<QSizeF>& cellSizes, double width, double spacing = 1,
                                  double lineSpacing = 1);

} // namespace keypip
