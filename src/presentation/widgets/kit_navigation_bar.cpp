/*
 * Draws a bottom navigation bar made of checkable destination buttons in one row. The bar owns the
 * selection: a click only emits destinationSelected with the button's index, and setSelectedIndex
 * pushes the checked state to each destination. Each destination animates a pill indicator and the
 * scale of its optional image with QVariantAnimation helpers. These jump straight to the end value
 * when the widget is hidden or animations are disabled.
 */
#include "presentation/widgets/kit_navigation_bar.h"

#include "core/theme/app_theme.h"
#include "core/theme/desktop_appearance.h"
#include "presentation/widgets/kit_accessibility.h"
#include "presentation/widgets/kit_paint.h"
#include "presentation/widgets/material_icons.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVariantAnimation>

#include <cmath>

namespace keypip {

namespace {

QVariantAnimation* makeAnimation(QObject* parent, int ms, QEasingCurve curve,
                                 std::function<void(double)> apply)
{
    auto* a = new QVariantAnimation(parent);
    a->setDuration(ms);
    a->setEasingCurve(curve);
    QObject::connect(a, &QVariantAnimation::valueChanged, parent,
                     [apply = std::move(apply)](const QVariant& v) { apply(v.toDouble()); });
    return a;
}

void runTo(QVariantAnimation* a, QWidget* w, double from, double to, double& value)
{
    a->stop();
    // A hidden widget or disabled animations get the end value at once and a repaint, with no
    // animation running.
    if (!w->isVisible() || !animationsEnabled()) {
        value = to;
        w->update();
        return;
    }
    a->setStartValue(from);
    a->setEndValue(to);
    a->start();
}

} // namespace

KitNavDestination::KitNavDestination(const QString& label, const QString& iconName,
                                     const QString& selectedIconName, QWidget* parent)
    : QAbstractButton(parent), m_iconName(iconName),
      m_selectedIconName(selectedIconName.isEmpty() ? iconName : selectedIconName)
{
    setAccessibleRole(this, QAccessible::PageTab);
    setText(label);
    setCheckable(true);
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    followTheme(this);
    m_indicatorAnimation = makeAnimation(this, 200, QEasingCurve::OutCubic, [this](double v) {
        m_indicator = v;
        update();
    });
    m_imageAnimation = makeAnimation(this, 180, QEasingCurve::InOutCubic, [this](double v) {
        m_imageScale = v;
        update();
    });
}

void KitNavDestination::setImage(const QPixmap& image)
{
    m_image = image;
    update();
}

void KitNavDestination::setSelected(bool selected)
{
    // Returns early only when the checked state already matches and the indicator rests at its
    // end. Otherwise both animations restart from their current values, so a reversal mid-way
    // continues from where it is.
    if (selected == isChecked() && m_indicator == (selected ? 1.0 : 0.0))
        return;
    setChecked(selected);
    runTo(m_indicatorAnimation, this, m_indicator, selected ? 1.0 : 0.0, m_indicator);
    // A selected destination's image grows to 108%.
    runTo(m_imageAnimation, this, m_imageScale, selected ? 1.08 : 1.0, m_imageScale);
}

QSize KitNavDestination::sizeHint() const
{
    const AppTheme& t = AppTheme::current();
    const double s = t.iconSize / 24.0;
    // With an iconSize of 24 (s = 1) the width is 72 px and the height is the scaled 14 and 12
    // plus 36 + 8.
    return {int(std::ceil(72 * s)), int(std::ceil(t.scaled(14) + 36 * s + t.scaled(12) + 8))};
}

void KitNavDestination::paintEvent(QPaintEvent*)
{
    const AppTheme& t = AppTheme::current();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const double s = t.iconSize / 24.0;
    QFont labelFont = t.font(TextRole::labelMedium);
    // The label's pixel size is the bar's label size times the theme's text scale.
    labelFont.setPixelSize(int(std::lround(t.navigationBar.labelSize * t.textScale)));
    labelFont.setWeight(isChecked() ? QFont::Bold : QFont::Medium);
    const QFontMetricsF fm(labelFont);
    const double pillW = 64 * s, pillH = 32 * s;
    const double gap = 4 * s;
    const double total = pillH + gap + fm.height();
    // The pill, gap and label block is centred vertically.
    const double top = (height() - total) / 2;
    const QRectF pill(width() / 2.0 - pillW / 2, top, pillW, pillH);

    const bool enabled = isEnabled();
    if (m_indicator > 0.001) {
        // The indicator grows from half to full pill width. At 0.5 it is 75% wide and has 75% of
        // its colour's alpha; the alpha reaches full from 2/3 onward.
        const double w = pillW * (0.5 + 0.5 * m_indicator);
        QColor c = t.navigationBar.indicator;
        c.setAlphaF(c.alphaF() * float(std::min(1.0, m_indicator * 1.5)));
        const QRectF r(pill.center().x() - w / 2, pill.top(), w, pillH);
        p.fillPath(roundedRect(r, pillH / 2), c);
    }
    if (enabled && (underMouse() || isDown()))
        p.fillPath(roundedRect(pill, pillH / 2), withAlpha(t.navigationBar.icon, isDown() ? 0.1 : 0.05));

    const QColor iconColor = enabled ? t.navigationBar.icon : withAlpha(t.navigationBar.icon, 0.32);
    // A custom image is drawn only while enabled; a disabled destination falls back to its dimmed
    // icon glyph.
    if (!m_image.isNull() && enabled) {
        const double d = 26 * s * m_imageScale;
        // The image fits a square of 26 × s times the current scale, keeping its aspect ratio.
        const QSizeF fitted = QSizeF(m_image.size()).scaled(QSizeF(d, d), Qt::KeepAspectRatio);
        p.drawPixmap(QRectF(pill.center().x() - fitted.width() / 2, pill.center().y() - fitted.height() / 2,
                            fitted.width(), fitted.height()),
                     m_image, m_image.rect());
    } else {
        MaterialIcons::paint(p, pill, isChecked() ? m_selectedIconName : m_iconName, iconColor, t.iconSize);
    }
    p.setFont(labelFont);
    const QColor labelColor = !enabled      ? withAlpha(t.navigationBar.label, 0.45)
                              : isChecked() ? t.navigationBar.icon
                                            : t.navigationBar.label;
    p.setPen(labelColor);
    p.drawText(QRectF(0, pill.bottom() + gap, width(), fm.height()), Qt::AlignCenter, text());
    if (hasVisibleFocus(this))
        paintFocusRing(p, pill, pillH / 2, t.colorScheme.primary);
}

KitNavigationBar::KitNavigationBar(QWidget* parent) : QWidget(parent)
{
    ensureKitInstalled();
    setAccessibleRole(this, QAccessible::PageTabList);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 4, 8, 4);
    row->setSpacing(0);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    followTheme(this);
}

KitNavDestination* KitNavigationBar::addDestination(const QString& label, const QString& iconName,
                                                    const QString& selectedIconName)
{
    auto* d = new KitNavDestination(label, iconName, selectedIconName, this);
    // The index is captured when the destination is appended; no shown code removes destinations,
    // so the captured index stays valid.
    const int index = int(m_destinations.size());
    m_destinations.append(d);
    layout()->addWidget(d);
    // Clicks never toggle on their own: the bar decides what is selected.
    connect(d, &QAbstractButton::clicked, this, [this, d, index] {
        // Undoes the toggle that QAbstractButton applied on click, leaving the button checked only
        // if it is already the selected index.
        d->setChecked(index == m_selected);
        emit destinationSelected(index);
    });
    return d;
}

void KitNavigationBar::setSelectedIndex(int index)
{
    // An index out of range leaves every destination unselected.
    m_selected = index;
    for (int i = 0; i < m_destinations.size(); ++i)
        m_destinations[i]->setSelected(i == index);
}

void KitNavigationBar::setDestinationEnabled(int index, bool enabled)
{
    if (index < 0 || index >= m_destinations.size())
        return;
    KitNavDestination* d = m_destinations[index];
    d->setEnabled(enabled);
    // Disabled destinations also leave the focus chain and lose the pointing cursor.
    d->setFocusPolicy(enabled ? Qt::StrongFocus : Qt::NoFocus);
    d->setCursor(enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

QSize KitNavigationBar::sizeHint() const
{
    const AppTheme& t = AppTheme::current();
    const int h =
        int(std::ceil(std::max(80.0 * t.iconSize / 24.0, t.scaled(14) + 36 * t.iconSize / 24.0 + 24)));
    return {QWidget::sizeHint().width(), h};
}

void KitNavigationBar::paintEvent(QPaintEvent*)
{
    const AppTheme& t = AppTheme::current();
    QPainter p(this);
    p.fillRect(rect(), t.navigationBar.background);
    // A hairline and a faint upward shade separate the bar from the page.
    p.fillRect(QRectF(0, 0, width(), 1), t.divider);
}

} // namespace keypip
