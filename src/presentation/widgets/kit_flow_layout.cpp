/*
 * Implements a wrapping QLayout that keeps its own item list and places items at their size hints.
 * One routine, doLayout, both measures and places. heightForWidth runs it with apply false to get
 * the height a width needs, and setGeometry runs it with apply true to set item geometries.
 * sizeHint reports everything on one line. minimumSize is only the largest item plus margins, so
 * parents can shrink the layout until lines wrap.
 */
#include "presentation/widgets/kit_flow_layout.h"

#include <QWidget>

namespace keypip {

KitFlowLayout::KitFlowLayout(QWidget* parent, int margin, int hSpacing, int vSpacing)
    : QLayout(parent), m_hSpacing(hSpacing), m_vSpacing(vSpacing)
{
    setContentsMargins(margin, margin, margin, margin);
}

KitFlowLayout::~KitFlowLayout()
{
    // takeAt removes the item from the list each round, so the loop ends once the list is empty
    // and takeAt returns nullptr.
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void KitFlowLayout::addItem(QLayoutItem* item)
{
    m_items.append(item);
}

QLayoutItem* KitFlowLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    return m_items.takeAt(index);
}

int KitFlowLayout::heightForWidth(int width) const
{
    // Only the width matters here; the zero height is never read.
    return doLayout(QRect(0, 0, width, 0), false);
}

QSize KitFlowLayout::minimumSize() const
{
    QSize size;
    for (const QLayoutItem* item : m_items)
        size = size.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize KitFlowLayout::sizeHint() const
{
    // One line when there is room.
    int w = 0, h = 0;
    for (const QLayoutItem* item : m_items) {
        // Hidden items are skipped here and in doLayout alike.
        if (item->isEmpty())
            continue;
        w += item->sizeHint().width() + (w > 0 ? m_hSpacing : 0);
        h = std::max(h, item->sizeHint().height());
    }
    const QMargins m = contentsMargins();
    return {w + m.left() + m.right(), h + m.top() + m.bottom()};
}

void KitFlowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    doLayout(rect, true);
}

int KitFlowLayout::doLayout(const QRect& rect, bool apply) const
{
    const QMargins m = contentsMargins();
    const QRect area = rect.adjusted(m.left(), m.top(), -m.right(), -m.bottom());
    int y = area.y();
    QList<QLayoutItem*> line;
    int lineWidth = 0, lineHeight = 0;
    const auto flush = [&](bool last) {
        if (apply) {
            // A centred line starts half the spare width in: an area 300 wide with a 200-px line
            // starts 50 px in.
            int x = area.x() + (m_centered ? (area.width() - lineWidth) / 2 : 0);
            for (QLayoutItem* item : line) {
                const QSize s = item->sizeHint();
                // Each item is centred vertically within its line's height.
                item->setGeometry(QRect(QPoint(x, y + (lineHeight - s.height()) / 2), s));
                x += s.width() + m_hSpacing;
            }
        }
        // Vertical spacing goes only between lines, never after the last one.
        y += lineHeight + (last ? 0 : m_vSpacing);
        line.clear();
        lineWidth = lineHeight = 0;
    };
    for (QLayoutItem* item : m_items) {
        if (item->isEmpty())
            continue;
        const QSize s = item->sizeHint();
        const int needed = lineWidth + (line.isEmpty() ? 0 : m_hSpacing) + s.width();
        // A line wraps only if it already holds an item, so an item wider than the area still gets
        // a line of its own. With width 200, spacing 8 and items of 90, the third needs 286 and
        // starts a new line.
        if (!line.isEmpty() && needed > area.width())
            flush(false);
        lineWidth += (line.isEmpty() ? 0 : m_hSpacing) + s.width();
        lineHeight = std::max(lineHeight, s.height());
        line.append(item);
    }
    if (!line.isEmpty())
        flush(true);
    return y - rect.y() + m.bottom();
}

} // namespace keypip
