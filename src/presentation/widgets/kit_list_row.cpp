/*
 * Builds a list row from a horizontal layout that holds an optional leading tile or widget, a
 * column with the title and supporting labels, and optional trailing content or a chevron. Setters
 * update the labels and the accessible text, then call restyle, which recomputes margins, spacing,
 * subtitle height and minimum height from the line count and the theme. All three size-hint
 * overrides clamp to minHeight. A clickable row takes focus and paints hover and press; a left
 * press released inside it, or Space, Return or Enter, calls activate, which emits clicked only
 * while the row is clickable and enabled.
 */
#include "presentation/widgets/kit_list_row.h"

#include "core/theme/theme_notifier.h"
#include "presentation/widgets/kit_accessibility.h"
#include "presentation/widgets/kit_label.h"
#include "presentation/widgets/kit_paint.h"
#include "presentation/widgets/material_icons.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace keypip {

namespace {

// An icon on a rounded tile of its tint (the theme's accent by default).
class LeadingIcon : public QWidget {
public:
    LeadingIcon(const QString& name, const QColor& tint, QWidget* parent)
        : QWidget(parent), m_name(name), m_tint(tint)
    {
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        followTheme(this);
    }
    QSize sizeHint() const override
    {
        // The tile is 1.75 times the theme icon size, e.g. 42 px square for an iconSize of 24.
        const int s = int(std::ceil(AppTheme::current().iconSize * 1.75));
        return {s, s};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const AppTheme& t = AppTheme::current();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = rect();
        const QColor tint = m_tint.isValid() ? m_tint : t.filledButton.background;
        // The tile blends the surface toward the tint, 24% in dark themes and 16% in light ones.
        // The glyph is the tint lightened 20% toward white or darkened 30% toward black, for
        // contrast.
        const QColor fill = lerpColor(t.colorScheme.surface, tint, t.isDark() ? 0.24 : 0.16);
        const QColor fg = t.isDark() ? lerpColor(tint, Qt::white, 0.2) : lerpColor(tint, Qt::black, 0.3);
        // The corner radius is 32% of the tile height, capped at the card radius.
        p.fillPath(roundedRect(r, std::min(r.height() * 0.32, t.card.radius)), fill);
        MaterialIcons::paint(p, r, m_name, fg, t.iconSize);
    }

private:
    QString m_name;
    QColor m_tint;
};

} // namespace

KitListRow::KitListRow(const QString& title, const QString& subtitle, QWidget* parent) : QWidget(parent)
{
    setAccessibleRole(this, QAccessible::ListItem);
    setAttribute(Qt::WA_Hover);
    m_row = new QHBoxLayout(this);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    m_title = new KitLabel(title, TextRole::bodyLarge, KitLabel::Tone::primary);
    m_title->setWordWrap(true);
    m_subtitle = new KitLabel(subtitle, TextRole::bodyMedium, KitLabel::Tone::secondary);
    m_subtitle->setWordWrap(true);
    m_subtitle->setVisible(!subtitle.isEmpty());
    // The labels let mouse events through so that press, release and hover all reach the row
    // itself.
    for (QLabel* l : {static_cast<QLabel*>(m_title), static_cast<QLabel*>(m_subtitle)})
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
    texts->addWidget(m_title);
    texts->addWidget(m_subtitle);
    m_row->addLayout(texts, 1);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    // Called after the labels exist so that the accessible name and description are set from the
    // start.
    setTitle(title);
    setSubtitle(subtitle);
    connect(&ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, &KitListRow::restyle);
    followTheme(this);
    restyle();
}

void KitListRow::setTitle(const QString& title)
{
    m_title->setText(title);
    setAccessibleName(title);
}

void KitListRow::setSubtitle(const QString& subtitle)
{
    m_subtitle->setText(subtitle);
    m_subtitle->setVisible(!subtitle.isEmpty());
    setAccessibleDescription(subtitle);
    restyle();
}

void KitListRow::setThreeLine(bool threeLine)
{
    m_threeLine = threeLine;
    restyle();
}

QString KitListRow::title() const
{
    return m_title->text();
}

int KitListRow::lineCount() const
{
    // An empty subtitle makes this a one-line row even when three-line mode is on.
    if (m_subtitle->text().isEmpty())
        return 1;
    return m_threeLine ? 3 : 2;
}

void KitListRow::setLeadingIcon(const QString& iconName, const QColor& tint)
{
    setLeadingWidget(new LeadingIcon(iconName, tint, this));
}

void KitListRow::setLeadingWidget(QWidget* widget)
{
    // The previous widget is deferred-deleted; passing null only removes it.
    if (m_leading)
        m_leading->deleteLater();
    m_leading = widget;
    if (widget) {
        widget->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Inserted at index 0 so it comes before the text column; in three-line rows it aligns to
        // the top.
        m_row->insertWidget(0, widget, 0, m_threeLine ? Qt::AlignTop : Qt::AlignVCenter);
    }
}

void KitListRow::setTrailingWidget(QWidget* widget)
{
    if (m_trailing)
        m_trailing->deleteLater();
    m_trailing = widget;
    if (widget)
        m_row->addWidget(widget, 0, Qt::AlignVCenter);
    if (m_chevron)
        m_chevron->setVisible(m_clickable && !m_trailing);
}

void KitListRow::setTrailingText(const QString& text)
{
    auto* label = new KitLabel(text, TextRole::bodyMedium, KitLabel::Tone::secondary);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_trailingText = label;
    setTrailingWidget(label);
    // When the row is already clickable but has no chevron yet, setClickable creates one.
    if (m_clickable && !m_chevron) {
        setClickable(true);
    }
}

void KitListRow::setClickable(bool clickable)
{
    m_clickable = clickable;
    setCursor(clickable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setFocusPolicy(clickable ? Qt::StrongFocus : Qt::NoFocus);
    setProperty("keypipClickable", clickable);
    if (clickable && !m_chevron) {
        auto* chevron = new KitIcon(QStringLiteral("chevron_right"), this);
        chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_chevron = chevron;
        m_row->addWidget(chevron, 0, Qt::AlignVCenter);
    }
    if (m_chevron)
        m_chevron->setVisible(clickable && (!m_trailing || m_trailing == m_trailingText));
    restyle();
}

void KitListRow::setDestructive(bool destructive)
{
    m_title->setTone(destructive ? KitLabel::Tone::error : KitLabel::Tone::primary);
}

void KitListRow::setDivider(bool divider)
{
    m_divider = divider;
    update();
}

void KitListRow::activate()
{
    if (m_clickable && isEnabled())
        emit clicked();
}

int KitListRow::minHeight() const
{
    const AppTheme& t = AppTheme::current();
    // Minimum heights are 56, 72 and 88 for one, two and three lines, scaled by the theme and
    // rounded.
    return int(std::lround(t.scaled(lineCount() == 1 ? 56 : lineCount() == 2 ? 72 : 88)));
}

void KitListRow::restyle()
{
    const AppTheme& t = AppTheme::current();
    const int h = int(std::lround(t.scaled(16)));
    // Three-line rows get a vertical margin of 12 instead of 8, before scaling.
    const int v = int(std::lround(t.scaled(lineCount() == 3 ? 12 : 8)));
    m_row->setContentsMargins(h, v, h, v);
    m_row->setSpacing(int(std::lround(t.scaled(16))));
    // Outside three-line mode the subtitle is capped at one line of its font plus 2 px, so longer
    // text is clipped instead of growing the row.
    m_subtitle->setMaximumHeight(m_threeLine ? QWIDGETSIZE_MAX
                                             : QFontMetrics(m_subtitle->font()).lineSpacing() + 2);
    if (m_chevron)
        static_cast<KitIcon*>(m_chevron)->setColor(keypipColors(t).textSecondary);
    // Set last so the minimum follows the current line count and margins.
    setMinimumHeight(minHeight());
}

QSize KitListRow::minimumSizeHint() const
{
    QSize s = QWidget::minimumSizeHint();
    return {s.width(), std::max(s.height(), minHeight())};
}

QSize KitListRow::sizeHint() const
{
    QSize s = QWidget::sizeHint();
    return {s.width(), std::max(s.height(), minHeight())};
}

int KitListRow::heightForWidth(int width) const
{
    // Word-wrapped labels can need more height at narrow widths; that height is kept but never
    // goes below minHeight.
    return std::max(QWidget::heightForWidth(width), minHeight());
}

void KitListRow::paintEvent(QPaintEvent*)
{
    const AppTheme& t = AppTheme::current();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Inset 2 px horizontally and 1 px vertically so the hover fill does not touch neighbouring
    // rows.
    const QRectF r = QRectF(rect()).adjusted(2, 1, -2, -1);
    // The radius is 4 less than the card radius, but never below 6.
    const double radius = std::max(6.0, t.card.radius - 4);
    if (m_clickable && isEnabled() && (m_pressed || underMouse()))
        p.fillPath(roundedRect(r, radius), withAlpha(keypipColors(t).textPrimary, m_pressed ? 0.08 : 0.04));
    if (m_divider) {
        // The divider starts at the text column: the 16 px margin, plus the leading widget's width
        // and the 16 px spacing when one is present.
        const double left = t.scaled(16) + (m_leading ? m_leading->width() + t.scaled(16) : 0);
        p.setPen(QPen(t.divider, 1));
        p.drawLine(QPointF(left, height() - 0.5), QPointF(width() - t.scaled(16), height() - 0.5));
    }
    if (m_clickable && hasVisibleFocus(this))
        paintFocusRing(p, r.adjusted(3, 3, -3, -3), radius, t.colorScheme.primary);
}

void KitListRow::mousePressEvent(QMouseEvent* event)
{
    if (m_clickable && event->button() == Qt::LeftButton) {
        m_pressed = true;
        update();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void KitListRow::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_clickable && m_pressed && event->button() == Qt::LeftButton) {
        m_pressed = false;
        update();
        // Releasing outside the row cancels the click.
        if (rect().contains(event->position().toPoint()))
            activate();
        event->accept();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void KitListRow::keyPressEvent(QKeyEvent* event)
{
    // Auto-repeat is ignored so holding a key down emits clicked only once.
    if (m_clickable && !event->isAutoRepeat() &&
        (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        activate();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void KitListRow::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    update();
}

void KitListRow::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    // Clearing the press on leave means a press dragged out of the row never activates it, because
    // its release then falls through to QWidget.
    m_pressed = false;
    update();
}

} // namespace keypip
