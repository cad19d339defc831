/*
 * Implements checkable pill chips and a group that makes them mutually exclusive. Each chip sizes
 * and paints from the current theme. It reserves a leading slot for a check mark when chosen, or
 * for an icon or emoji otherwise. KitChipGroup lays chips out in a wrapping KitFlowLayout and
 * registers each in an exclusive QButtonGroup with its insertion index as id. That id is therefore
 * both the value currentIndex() returns and the index sent by currentIndexChanged.
 */
#include "presentation/widgets/kit_choice_chip.h"

#include "core/theme/app_theme.h"
#include "presentation/widgets/kit_accessibility.h"
#include "presentation/widgets/kit_flow_layout.h"
#include "presentation/widgets/kit_paint.h"
#include "presentation/widgets/material_icons.h"

#include <QButtonGroup>
#include <QPainter>

#include <cmath>

namespace keypip {

KitChoiceChip::KitChoiceChip(const QString& text, QWidget* parent) : QAbstractButton(parent)
{
    ensureKitInstalled();
    setText(text);
    setCheckable(true);
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    followTheme(this);
    // Toggling changes the label weight and the leading content, so both geometry and paint must
    // be refreshed.
    connect(this, &QAbstractButton::toggled, this, [this] {
        updateGeometry();
        update();
    });
}

void KitChoiceChip::setIconName(const QString& name)
{
    m_iconName = name;
    updateGeometry();
    update();
}

void KitChoiceChip::setEmoji(const QString& emoji)
{
    m_emoji = emoji;
    updateGeometry();
    update();
}

QFont KitChoiceChip::labelFont() const
{
    const AppTheme& t = AppTheme::current();
    QFont f = t.font(TextRole::labelLarge);
    // The label is fixed at 14 scaled pixels whatever size the labelLarge role carries; only the
    // family and other attributes come from the role.
    f.setPixelSize(int(std::lround(t.scaled(14))));
    f.setWeight(isChecked() ? QFont::DemiBold : QFont::Medium);
    return f;
}

double KitChoiceChip::leadingWidth() const
{
    const AppTheme& t = AppTheme::current();
    // The leading slot is three quarters of an icon plus a 6-px gap. With iconSize 24 at scale 1
    // that is 18 + 6 = 24.
    if (isChecked() || !m_iconName.isEmpty() || !m_emoji.isEmpty())
        return t.iconSize * 0.75 + t.scaled(6);
    return 0;
}

QSize KitChoiceChip::sizeHint() const
{
    const AppTheme& t = AppTheme::current();
    // Measured with the bolder chosen weight, so choosing does not shift the row.
    QFont bold = labelFont();
    bold.setWeight(QFont::DemiBold);
    const double textW = QFontMetricsF(bold).horizontalAdvance(text());
    const double h = std::round(t.scaled(36));
    // The max() always reserves the check slot, so an unchosen chip without an icon is as wide as
    // when chosen. With a 40-px label, iconSize 24 and scale 1 this gives 28 + 40 + 24 = 92,
    // returned as 96×40.
    const double w = t.scaled(14) * 2 + textW + std::max(leadingWidth(), t.iconSize * 0.75 + t.scaled(6));
    // The extra 4 pixels match the 2-px inset on each side in paintEvent.
    return {int(std::ceil(w)) + 4, int(h) + 4};
}

void KitChoiceChip::paintEvent(QPaintEvent*)
{
    const AppTheme& t = AppTheme::current();
    const KeypipColors colors = keypipColors(t);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF body = QRectF(rect()).adjusted(2, 2, -2, -2);
    // Half the height as radius makes the ends fully round.
    const double radius = body.height() / 2;
    const QPainterPath shape = roundedRect(body, radius);
    const bool on = isChecked();
    QColor fg = on ? t.onTonalFill() : colors.textPrimary;
    if (!isEnabled())
        fg = t.disabledText();
    if (on)
        p.fillPath(shape, isEnabled() ? t.tonalFill() : t.disabledFill());
    else {
        p.setPen(QPen(isEnabled() ? t.outline() : t.disabledFill(), 1.2));
        p.drawPath(roundedRect(body.adjusted(0.6, 0.6, -0.6, -0.6), radius - 0.6));
    }
    // The press and hover overlay reuses the foreground colour at 12% or 6%.
    if (isEnabled() && (isDown() || underMouse()))
        p.fillPath(shape, withAlpha(fg, isDown() ? 0.12 : 0.06));

    // Content centred: [leading] label.
    const QFont font = labelFont();
    const double textW = QFontMetricsF(font).horizontalAdvance(text());
    const double lead = leadingWidth();
    // The leading slot and the label are centred as one block; with no leading content, lead is 0
    // and only the label is centred.
    double x = body.center().x() - (lead + textW) / 2;
    const double iconPx = t.iconSize * 0.75;
    const QRectF iconRect(x, body.center().y() - iconPx / 2, iconPx, iconPx);
    // A chosen chip always shows the check, which takes the place of any icon or emoji.
    if (on)
        MaterialIcons::paint(p, iconRect, QStringLiteral("check"), fg, iconPx);
    else if (!m_emoji.isEmpty()) {
        QFont ef = t.font(TextRole::bodyMedium);
        ef.setFamilies({QStringLiteral("Noto Color Emoji")});
        // The emoji font is 85% of the icon size.
        ef.setPixelSize(int(std::lround(iconPx * 0.85)));
        p.setFont(ef);
        p.drawText(iconRect, Qt::AlignCenter, m_emoji);
    } else if (!m_iconName.isEmpty())
        MaterialIcons::paint(p, iconRect, m_iconName, fg, iconPx);
    x += lead;
    p.setFont(font);
    p.setPen(fg);
    // The extra pixel of width keeps rounding in the measured advance from clipping the last
    // glyph.
    p.drawText(QRectF(x, body.top(), textW + 1, body.height()), Qt::AlignVCenter | Qt::AlignLeft, text());
    if (hasVisibleFocus(this))
        paintFocusRing(p, body, radius, t.colorScheme.primary);
}

KitChipGroup::KitChipGroup(QWidget* parent) : QWidget(parent)
{
    setAccessibleRole(this, QAccessible::Grouping);
    // The flow layout has no margin and 8-px gaps; height-for-width in the policy lets parents
    // give wrapped rows the height they need.
    new KitFlowLayout(this, 0, 8, 8);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    m_group = new QButtonGroup(this);
    m_group->setExclusive(true);
    // idToggled fires for the chip turned off as well as the one turned on, so filtering on "on"
    // gives one signal per change.
    connect(m_group, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on)
            emit currentIndexChanged(id);
    });
}

KitChoiceChip* KitChipGroup::addChip(const QString& text)
{
    auto* chip = new KitChoiceChip(text, this);
    setAccessibleRole(chip, QAccessible::RadioButton);
    // Ids are assigned as the current count, so they always equal positions in m_chips.
    m_group->addButton(chip, int(m_chips.size()));
    m_chips.append(chip);
    layout()->addWidget(chip);
    return chip;
}

int KitChipGroup::currentIndex() const
{
    // QButtonGroup reports -1 when no chip is checked.
    return m_group->checkedId();
}

void KitChipGroup::setCurrentIndex(int index)
{
    // An out-of-range index is ignored. A valid one checks that chip; the exclusive group unchecks
    // the previous chip and emits currentIndexChanged.
    if (index >= 0 && index < m_chips.size())
        m_chips[index]->setChecked(true);
}

} // namespace keypip
