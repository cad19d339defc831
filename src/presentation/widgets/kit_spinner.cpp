/*
 * Draws an indeterminate spinner: a faint full ring, with an accent arc on top whose length and
 * angle come from one phase value. A looping animation drives the phase from 0 to 1 every 1.6 s,
 * and each change stores the phase and triggers a repaint. showEvent starts the loop and hideEvent
 * stops it, so it runs only while the widget is shown. The size follows the theme's icon size,
 * scaled from a base diameter.
 */
#include "presentation/widgets/kit_spinner.h"

#include "core/theme/app_theme.h"
#include "presentation/widgets/kit_accessibility.h"
#include "presentation/widgets/kit_paint.h"

#include <QCoreApplication>
#include <QPainter>
#include <QVariantAnimation>

#include <cmath>

namespace keypip {

KitSpinner::KitSpinner(QWidget* parent) : QWidget(parent)
{
    setAccessibleRole(this, QAccessible::ProgressBar);
    setAccessibleName(QCoreApplication::translate("KitSpinner", "加载中"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    followTheme(this);
    m_animation = new QVariantAnimation(this);
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    m_animation->setDuration(1600);
    // A loop count of -1 repeats forever; only hideEvent stops it.
    m_animation->setLoopCount(-1);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_phase = v.toDouble();
        update();
    });
}

void KitSpinner::setBaseDiameter(double px)
{
    m_baseDiameter = px;
    updateGeometry();
}

QSize KitSpinner::sizeHint() const
{
    // Scales the base diameter by the icon size over 24. With the default 40 and an icon size of
    // 24 the hint is 40×40; with an icon size of 30 it is ceil(50) = 50.
    const int d = int(std::ceil(m_baseDiameter * AppTheme::current().iconSize / 24.0));
    return {d, d};
}

bool KitSpinner::isSpinning() const
{
    return m_animation->state() == QAbstractAnimation::Running;
}

void KitSpinner::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_animation->start();
}

void KitSpinner::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_animation->stop();
}

void KitSpinner::paintEvent(QPaintEvent*)
{
    const AppTheme& t = AppTheme::current();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double d = std::min(width(), height());
    // The stroke is a tenth of the diameter, but at least 3 px. The rect is inset by half the
    // stroke so the pen stays inside the widget.
    const double stroke = std::max(3.0, d / 10);
    const QRectF r((width() - d) / 2 + stroke / 2, (height() - d) / 2 + stroke / 2, d - stroke, d - stroke);

    p.setPen(QPen(withAlpha(t.filledButton.background, 0.18), stroke, Qt::SolidLine, Qt::RoundCap));
    p.drawEllipse(r);

    // The arc's head and tail chase each other; the whole turns once and a half per cycle.
    const double ph = m_phase;
    const auto ease = [](double x) { return x < 0.5 ? 4 * x * x * x : 1 - std::pow(-2 * x + 2, 3) / 2; };
    // The head eases over the first half of the cycle and the tail over the second. At ph = 0.25,
    // head = ease(0.5) = 0.5 and tail = 0, so sweep = 20 + 125 = 145 degrees.
    const double head = ease(std::clamp(ph * 2, 0.0, 1.0));
    const double tail = ease(std::clamp(ph * 2 - 1, 0.0, 1.0));
    const double sweep = 20 + 250 * (head - tail);
    // Qt angles run counter-clockwise from three o'clock, so 90 is twelve o'clock and subtracting
    // turns the arc clockwise.
    const double start = 90 - (ph * 540 + tail * 250 + head * 20);
    p.setPen(QPen(t.filledButton.background, stroke, Qt::SolidLine, Qt::RoundCap));
    // drawArc takes sixteenths of a degree; the negative span draws clockwise from start.
    p.drawArc(r, int(start * 16), int(-sweep * 16));
}

} // namespace keypip
