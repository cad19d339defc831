/*
 * Draws a centred two-line heading, title over subtitle, with fonts from the theme's titleMedium
 * and bodySmall roles resized by a scale set from outside. Both setters ignore unchanged values
 * and repaint; setScale also updates geometry because the height follows the fonts. The same
 * height formula, title line plus a 4 × scale gap plus subtitle line, is used by heightForWidth,
 * sizeHint and paintEvent, so the laid-out size matches what is drawn.
 */
#include "presentation/practice/practice_title_block.h"

#include "core/theme/app_theme.h"
#include "presentation/widgets/kit_accessibility.h"
#include "presentation/widgets/kit_paint.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace keypip {

PracticeTitleBlock::PracticeTitleBlock(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("practiceTitleBlock"));
    // The height is fixed at the size hint; only the width stretches.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setAccessibleRole(this, QAccessible::StaticText);
    followTheme(this);
}

void PracticeTitleBlock::setTexts(const QString& title, const QString& subtitle)
{
    if (title == m_title && subtitle == m_subtitle)
        return;
    m_title = title;
    m_subtitle = subtitle;
    // The accessible name and description mirror the drawn texts so assistive tools read the same
    // heading.
    setAccessibleName(title);
    setAccessibleDescription(subtitle);
    update();
}

void PracticeTitleBlock::setScale(double scale)
{
    if (scale == m_scale)
        return;
    m_scale = scale;
    updateGeometry();
    update();
}

QFont PracticeTitleBlock::titleFont() const
{
    QFont font = AppTheme::current().font(TextRole::titleMedium);
    // The 18-pixel base is multiplied by the scale before theme scaling and rounding, with a floor
    // of 1: scale 1.5 gives 27 before the theme's factor.
    font.setPixelSize(std::max(1, int(std::lround(AppTheme::current().scaled(18 * m_scale)))));
    return font;
}

QFont PracticeTitleBlock::subtitleFont() const
{
    QFont font = AppTheme::current().font(TextRole::bodySmall);
    font.setPixelSize(std::max(1, int(std::lround(AppTheme::current().scaled(13 * m_scale)))));
    return font;
}

int PracticeTitleBlock::heightForWidth(int) const
{
    // The width is ignored; the height depends only on the two fonts and the scale.
    return int(std::ceil(QFontMetricsF(titleFont()).height() + 4 * m_scale +
                         QFontMetricsF(subtitleFont()).height()));
}

QSize PracticeTitleBlock::sizeHint() const
{
    // The hint is as wide as the wider of the two lines.
    const double w = std::max(QFontMetricsF(titleFont()).horizontalAdvance(m_title),
                              QFontMetricsF(subtitleFont()).horizontalAdvance(m_subtitle));
    return QSize(int(std::ceil(w)), heightForWidth(0));
}

void PracticeTitleBlock::paintEvent(QPaintEvent*)
{
    const KeypipColors colors = keypipColors();
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QFontMetricsF titleMetrics(titleFont());
    p.setFont(titleFont());
    p.setPen(colors.textPrimary);
    p.drawText(QRectF(0, 0, width(), titleMetrics.height()), Qt::AlignHCenter | Qt::AlignTop, m_title);
    p.setFont(subtitleFont());
    p.setPen(colors.textSecondary);
    // The subtitle starts where heightForWidth places it, below the title line and the scaled gap.
    const double top = titleMetrics.height() + 4 * m_scale;
    p.drawText(QRectF(0, top, width(), height() - top), Qt::AlignHCenter | Qt::AlignTop, m_subtitle);
}

} // namespace keypip
