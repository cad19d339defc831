/*
 * Draws a row of joined pill segments and keeps at most one chosen through an exclusive
 * QButtonGroup whose ids are the segment indices. addSegment appends a segment and recomputes
 * every Position, and paintEvent uses it to decide which ends are rounded and which neighbour
 * draws a shared border. Each segment's sizeHint takes the widest naturalWidth in its row, so the
 * segments come out equal in width. The group's idToggled is narrowed to currentIndexChanged for
 * the newly checked index.
 */
#include "presentation/widgets/kit_segmented_button.h"

#include "core/theme/app_theme.h"
#include "presentation/widgets/kit_accessibility.h"
#include "presentation/widgets/kit_paint.h"
#include "presentation/widgets/material_icons.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPainter>

#include <cmath>

namespace keypip {

KitSegment::KitSegment(const QString& text, const QString& iconName, QWidget* parent)
    : QAbstractButton(parent), m_iconName(iconName)
{
    setText(text);
    setCheckable(true);
    setAccessibleRole(this, QAccessible::RadioButton);
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    followTheme(this);
    // The fill and the check icon depend on isChecked(), so toggling repaints.
    connect(this, &QAbstractButton::toggled, this, qOverload<>(&QWidget::update));
}

void KitSegment::setPosition(Position position)
{
    m_position = position;
    update();
}

QFont KitSegment::labelFont() const
{
    const AppTheme& t = AppTheme::current();
    QFont f = t.font(TextRole::labelLarge);
    f.setPixelSize(int(std::lround(t.scaled(14))));
    f.setWeight(QFont::DemiBold);
    return f;
}

double KitSegment::naturalWidth() const
{
    const AppTheme& t = AppTheme::current();
    // The icon box and its gap are counted even without an iconName, because a checked segment
    // always shows the check icon.
    const double iconW = t.iconSize * 0.75 + t.scaled(6);
    return QFontMetricsF(labelFont()).horizontalAdvance(text()) + iconW + t.scaled(18) * 2;
}

QSize KitSegment::sizeHint() const
{
    double w = naturalWidth();
    // Each sibling is asked for its width, so every segment is as wide as the widest. Outside a
    // KitSegmentedButton, only its own width counts.
    if (auto* row = qobject_cast<KitSegmentedButton*>(parentWidget())) {
        for (const KitSegment* s : row->segments())
            w = std::max(w, s->naturalWidth());
    }
    return {int(std::ceil(w)), int(std::round(AppTheme::current().scaled(42)))};
}

void KitSegment::paintEvent(QPaintEvent*)
{
    const AppTheme& t = AppTheme::current();
    const KeypipColors colors = keypipColors(t);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Neighbours overlap by one pixel so their borders fall on one line.
    const bool joinedLeft = m_position == Position::middle || m_position == Position::last;
    // A joined segment starts one pixel left of its rect. For a middle segment of width 100, r
    // runs from -1 to 99.25.
    const QRectF r = QRectF(rect()).adjusted(joinedLeft ? -1.0 : 0.75, 0.75, -0.75, -0.75);
    // Half the height as radius makes the rounded ends full semicircles.
    const double radius = r.height() / 2;

    // A rounded end only on the outer sides of the row.
    const bool roundLeft = m_position == Position::only || m_position == Position::first;
    const bool roundRight = m_position == Position::only || m_position == Position::last;
    QPainterPath shape;
    // The outline runs clockwise from the top left: the top edge, then a right semicircle or
    // square corner, then the bottom edge, then a left semicircle or square corner.
    shape.moveTo(r.left() + (roundLeft ? radius : 0), r.top());
    shape.lineTo(r.right() - (roundRight ? radius : 0), r.top());
    if (roundRight)
        shape.arcTo(QRectF(r.right() - 2 * radius, r.top(), 2 * radius, r.height()), 90, -180);
    else
        shape.lineTo(r.bottomRight());
    shape.lineTo(r.left() + (roundLeft ? radius : 0), r.bottom());
    if (roundLeft)
        shape.arcTo(QRectF(r.left(), r.top(), 2 * radius, r.height()), 270, -180);
    else
        shape.lineTo(r.topLeft());
    shape.closeSubpath();
    const bool on = isChecked();
    QColor fg = on ? t.onTonalFill() : colors.textPrimary;
    if (!isEnabled())
        fg = t.disabledText();
    if (on)
        p.fillPath(shape, t.tonalFill());
    // Press and hover lay a translucent tint of the foreground over the shape: 12% while down, 6%
    // on hover.
    if (isEnabled() && (isDown() || underMouse()))
        p.fillPath(shape, withAlpha(fg, isDown() ? 0.12 : 0.06));
    p.save();
    if (joinedLeft)
        p.setClipRect(QRectF(rect()).adjusted(1, 0, 0, 0)); // the neighbour draws the shared edge
    p.setPen(QPen(t.outline(), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
    p.restore();

    const QFont font = labelFont();
    const double textW = QFontMetricsF(font).horizontalAdvance(text());
    const double iconPx = t.iconSize * 0.75;
    const QString icon = on ? QStringLiteral("check") : m_iconName;
    const double lead = icon.isEmpty() ? 0 : iconPx + t.scaled(6);
    // The icon and text are centred as one block. With an 18 px icon, a 6 px gap and 50 px of
    // text, the 74 px block starts 37 px left of the centre.
    double x = r.center().x() - (lead + textW) / 2;
    if (!icon.isEmpty())
        MaterialIcons::paint(p, QRectF(x, r.center().y() - iconPx / 2, iconPx, iconPx), icon, fg, iconPx);
    x += lead;
    p.setFont(font);
    p.setPen(fg);
    p.drawText(QRectF(x, r.top(), textW + 1, r.height()), Qt::AlignVCenter | Qt::AlignLeft, text());
    // paintFocusRing grows the rect by 3 and the radius by 3, so insetting by 3 here puts the ring
    // on the segment's own outline.
    if (hasVisibleFocus(this))
        paintFocusRing(p, r.adjusted(3, 3, -3, -3), radius - 3, t.colorScheme.primary);
}

KitSegmentedButton::KitSegmentedButton(QWidget* parent) : QWidget(parent)
{
    setAccessibleRole(this, QAccessible::Grouping);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_group = new QButtonGroup(this);
    m_group->setExclusive(true);
    // Only the checked half of a toggle is forwarded, so a change of selection emits once, with
    // the new index.
    connect(m_group, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on)
            emit currentIndexChanged(id);
    });
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

KitSegment* KitSegmentedButton::addSegment(const QString& text, const QString& iconName)
{
    auto* segment = new KitSegment(text, iconName, this);
    // The id is the index the segment is about to take in m_segments, so currentIndex() and the
    // signal report list positions.
    m_group->addButton(segment, int(m_segments.size()));
    m_segments.append(segment);
    layout()->addWidget(segment);
    const int n = int(m_segments.size());
    // All positions are recomputed, because a new segment turns the previous last into a middle,
    // or the previous only into a first.
    for (int i = 0; i < n; ++i) {
        m_segments[i]->setPosition(n == 1       ? KitSegment::Position::only
                                   : i == 0     ? KitSegment::Position::first
                                   : i == n - 1 ? KitSegment::Position::last
                                                : KitSegment::Position::middle);
    }
    return segment;
}

int KitSegmentedButton::currentIndex() const
{
    // QButtonGroup::checkedId() gives -1 until some segment is checked.
    return m_group->checkedId();
}

void KitSegmentedButton::setCurrentIndex(int index)
{
    // An out-of-range index is ignored. Checking a segment in the exclusive group unchecks the old
    // one and emits currentIndexChanged.
    if (index >= 0 && index < m_segments.size())
        m_segments[index]->setChecked(true);
}

void KitSegmentedButton::setExpanding(bool expanding)
{
    // Expanding lets the row and each segment take the width the layout offers; otherwise the
    // segments go back to Preferred.
    setSizePolicy(expanding ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
    for (KitSegment* s : m_segments)
        s->setSizePolicy(expanding ? QSizePolicy::Expanding : QSizePolicy::Preferred, QSizePolicy::Fixed);
}

} // namespace keypip
