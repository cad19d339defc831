/*
 * Draws the prompt as fixed-size character cells and repaints them as typing statuses change. The
 * font size fixes one cell size shared by every cell; layoutPromptLine places the cells for the
 * current width, and relayout stores that layout with a vertical offset. setStates tells a change
 * of text, which needs a new layout, from a change of statuses, which repaints only the changed
 * cells. Painting blits per-character pixmaps cached by text and colour, and the cache is dropped
 * when the font size, pixel ratio or theme text colours change.
 */
#include "presentation/widgets/typing_prompt_line.h"

#include "core/theme/keypip_colors.h"
#include "presentation/widgets/kit_accessibility.h"
#include "presentation/widgets/kit_paint.h"

#include <QAccessible>
#include <QEvent>
#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <limits>

namespace keypip {

namespace {

constexpr double kCellSpacing = 1;
constexpr double kUnderline = 2;
// Room under the glyphs for the underline.
constexpr double kUnderlineRoom = 4;

const QString& middleDot()
{
    static const QString dot = QStringLiteral("·");
    return dot;
}

const QString& lineFeedMark()
{
    static const QString mark = QStringLiteral("↵");
    return mark;
}

QColor colorFor(PromptCharStatus status, const KeypipColors& colors)
{
    switch (status) {
    case PromptCharStatus::pending:
        // Pending text is the theme's secondary colour at 60% opacity; correct and wrong use fixed
        // colours that do not follow the theme.
        return withAlpha(colors.textSecondary, 0.6);
    case PromptCharStatus::current:
        return colors.textPrimary;
    case PromptCharStatus::correct:
        return QColor(0x4A, 0xDE, 0x80);
    case PromptCharStatus::wrong:
        return QColor(0xEF, 0x44, 0x44);
    }
    return colors.textPrimary;
}

} // namespace

TypingPromptLine::TypingPromptLine(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("typingPromptLine"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setAccessibleRole(this, QAccessible::StaticText);
    followTheme(this);
    // m_cellSize is still invalid here, so setFontSize skips its early return and builds the font,
    // cell size and layout.
    setFontSize(m_fontSize);
}

QFont TypingPromptLine::cellFont() const
{
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setStyleHint(QFont::Monospace);
    font.setWeight(QFont::DemiBold);
    // Rounded to whole pixels and never below 1: 28.4 gives 28, and 0.3 gives 1.
    font.setPixelSize(std::max(1, int(std::lround(m_fontSize))));
    return font;
}

QSizeF TypingPromptLine::cellSize() const
{
    // The height adds kUnderlineRoom below the font height so the current-cell underline fits
    // inside the cell; both dimensions round up to whole pixels.
    const QFontMetricsF fm(m_font);
    // Monospace: every cell as wide as one advance.
    return QSizeF(std::ceil(fm.horizontalAdvance(QLatin1Char('M'))), std::ceil(fm.height() + kUnderlineRoom));
}

void TypingPromptLine::setFontSize(double pixelSize)
{
    if (pixelSize == m_fontSize && m_cellSize.isValid())
        return;
    m_fontSize = pixelSize;
    m_font = cellFont();
    m_cellSize = cellSize();
    relayout();
    updateGeometry();
    update();
}

void TypingPromptLine::setStates(const QList<PromptCharState>& states)
{
    // Cells count as unchanged when the list has the same length and every display string matches,
    // whatever the statuses.
    const bool sameCells =
        states.size() == m_states.size() &&
        std::equal(states.begin(), states.end(), m_states.begin(),
                   [](const PromptCharState& a, const PromptCharState& b) { return a.display == b.display; });
    if (!sameCells) {
        m_states = states;
        relayout();
        updateGeometry();
        update();
    } else {
        // With the same text only statuses are copied, and each changed cell repaints just its own
        // rectangle.
        for (int i = 0; i < states.size(); ++i) {
            if (states.at(i).status != m_states.at(i).status) {
                m_states[i].status = states.at(i).status;
                update(dirtyRect(i));
            }
        }
    }
    refreshAccessibleText();
}

QString TypingPromptLine::remainingText() const
{
    QString text;
    bool started = false;
    for (const PromptCharState& s : m_states) {
        // Skips the leading run of correct cells; from the first non-correct cell on, every cell
        // is kept, even a later correct one.
        started = started || s.status != PromptCharStatus::correct;
        if (started)
            text += s.display == lineFeedMark() ? QStringLiteral("\n") : s.display;
    }
    return text;
}

void TypingPromptLine::refreshAccessibleText()
{
    const QString remaining = remainingText();
    if (remaining == accessibleDescription())
        return;
    setAccessibleDescription(remaining);
}

PromptLineLayout TypingPromptLine::layoutFor(double width) const
{
    const QList<QSizeF> sizes(m_states.size(), m_cellSize);
    return layoutPromptLine(sizes, width, kCellSpacing, kCellSpacing);
}

void TypingPromptLine::relayout()
{
    m_layout = layoutFor(width());
    // The block is centred vertically at a whole-pixel offset and never starts above the top: a
    // 100-pixel widget with a 60-pixel layout gives y = 20.
    m_origin = QPointF(0, std::max(0.0, std::floor((height() - m_layout.size.height()) / 2)));
}

QRectF TypingPromptLine::cellRect(int index) const
{
    if (index < 0 || index >= m_layout.cells.size())
        return {};
    return m_layout.cells.at(index).translated(m_origin);
}

QRect TypingPromptLine::dirtyRect(int index) const
{
    return cellRect(index).toAlignedRect().adjusted(-1, -1, 1, 1);
}

int TypingPromptLine::heightForWidth(int width) const
{
    // Lays out for the requested width without touching the stored layout.
    return int(std::ceil(layoutFor(width).size.height()));
}

QSize TypingPromptLine::sizeHint() const
{
    // Infinite width gives the unwrapped row, so the hint is the whole text's width and one cell's
    // height.
    const PromptLineLayout one = layoutFor(std::numeric_limits<double>::infinity());
    return QSize(int(std::ceil(one.size.width())), int(std::ceil(m_cellSize.height())));
}

QSize TypingPromptLine::minimumSizeHint() const
{
    return QSize(int(std::ceil(m_cellSize.width())), int(std::ceil(m_cellSize.height())));
}

void TypingPromptLine::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    relayout();
}

const QPixmap& TypingPromptLine::glyph(const QString& shown, const QColor& color)
{
    // Keyed by text and the colour's hex ARGB; size and pixel ratio are not in the key, so
    // paintEvent clears the cache when they change.
    const QString key = shown + QLatin1Char('/') + QString::number(color.rgba(), 16);
    auto it = m_glyphs.constFind(key);
    if (it != m_glyphs.constEnd())
        return *it;
    const qreal dpr = devicePixelRatioF();
    // One cell in physical pixels, so the glyph is sharp at the current ratio.
    QPixmap pixmap((m_cellSize * dpr).toSize());
    pixmap.setDevicePixelRatio(dpr);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(m_font);
    p.setPen(color);
    const QFontMetricsF fm(m_font);
    // Centred horizontally in the cell by its advance, with the baseline at the ascent so the
    // underline room stays below.
    p.drawText(QPointF((m_cellSize.width() - fm.horizontalAdvance(shown)) / 2, fm.ascent()), shown);
    p.end();
    return *m_glyphs.insert(key, pixmap);
}

void TypingPromptLine::paintEvent(QPaintEvent* event)
{
    const KeypipColors colors = keypipColors();
    const qreal dpr = devicePixelRatioF();
    // Everything the cached glyphs depend on besides their text and colour.
    const QString glyphKey = QStringLiteral("%1/%2/%3/%4")
                                 .arg(m_fontSize)
                                 .arg(dpr)
                                 .arg(colors.textPrimary.rgba())
                                 .arg(colors.textSecondary.rgba());
    if (glyphKey != m_glyphKey) {
        m_glyphs.clear();
        m_glyphKey = glyphKey;
    }
    QPainter p(this);
    const QRect dirty = event->rect();
    for (int i = 0; i < m_states.size(); ++i) {
        const QRectF cell = cellRect(i);
        // Cells outside the repaint area are skipped, so a single-cell update from setStates draws
        // only that cell.
        if (!cell.toAlignedRect().intersects(dirty))
            continue;
        const PromptCharState& s = m_states.at(i);
        // A space would be invisible, so it shows as a middle dot.
        const QString& shown = s.display == QLatin1String(" ") ? middleDot() : s.display;
        p.drawPixmap(cell.topLeft(), glyph(shown, colorFor(s.status, colors)));
        // The underline is kUnderline tall along the cell's bottom edge, inside the room left
        // under the glyph.
        if (s.status == PromptCharStatus::current)
            p.fillRect(QRectF(cell.left(), cell.bottom() - kUnderline, cell.width(), kUnderline),
                       colors.textPrimary);
    }
}

} // namespace keypip
