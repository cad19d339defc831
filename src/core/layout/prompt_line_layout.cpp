/*
 * Places prompt cells in wrapped, centred lines in two passes. The first pass groups cell indices
 * into lines and records each line's width and tallest cell. The second assigns rectangles,
 * centring each line in the box and aligning each cell to its line's bottom. cellAt hit-tests the
 * result with a linear search.
 */
#include "core/layout/prompt_line_layout.h"

#include <algorithm>
#include <cmath>

namespace keypip {

int PromptLineLayout::cellAt(const QPointF& point) const
{
    for (int i = 0; i < cells.size(); ++i) {
        if (cells.at(i).contains(point))
            return i;
    }
    return -1;
}

PromptLineLayout layoutPromptLine(const QList<QSizeF>& cellSizes, double width, double spacing,
                                  double lineSpacing)
{
    const bool bounded = std::isfinite(width);
    // Negative widths and spacings count as 0, so with a width of 0 each cell with a size starts
    // its own line.
    const double maxWidth = bounded ? std::max(width, 0.0) : 0;
    spacing = std::max(spacing, 0.0);
    lineSpacing = std::max(lineSpacing, 0.0);

    struct Line {
        int first = 0;
        int count = 0;
        double width = 0;
        double height = 0;
    };
    QList<Line> lines;
    for (int i = 0; i < cellSizes.size(); ++i) {
        const double w = std::max(cellSizes.at(i).width(), 0.0);
        const double h = std::max(cellSizes.at(i).height(), 0.0);
        if (lines.isEmpty() || (bounded && lines.last().width + spacing + w > maxWidth))
            lines.append({i, 0, -spacing, 0});
        Line& line = lines.last();
        line.width += spacing + w;
        line.height = std::max(line.height, h);
        ++line.count;
    }

    double widest = 0;
    for (const Line& line : lines)
        widest = std::max(widest, line.width);
    const double boxWidth = bounded ? maxWidth : widest;

    PromptLineLayout layout;
    layout.cells.reserve(cellSizes.size());
    double y = 0;
    for (const Line& line : lines) {
        double x = (boxWidth - line.width) / 2;
        for (int i = line.first; i < line.first + line.count; ++i) {
            const double w = std::max(cellSizes.at(i).width(), 0.0);
            const double h = std::max(cellSizes.at(i).height(), 0.0);
            layout.cells.append(QRectF(x, y + line.height - h, w, h));
            x += w + spacing;
        }
        y += line.height + lineSpacing;
    }
    // The height drops the lineSpacing added after the last line; with no cells it is 0.
    layout.size = QSizeF(boxWidth, lines.isEmpty() ? 0 : y - lineSpacing);
    return layout;
}

} // namespace keypip
