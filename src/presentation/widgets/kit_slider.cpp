/*
 * Draws a horizontal QSlider as a rounded track, a disc thumb and an optional value pill, and
 * replaces QSlider's mouse handling with step snapping. geometryFor lays out the track and pill in
 * a rect, and valueAt maps a pointer x back through the same layout, so painting and hit testing
 * agree. Drags move sliderPosition while the slider is down; keys go through QSlider, using the
 * single and page steps set by setStep. Every value change refreshes the accessible description
 * from valueText().
 */
#include "presentation/widgets/kit_slider.h"

#include "core/theme/app_theme.h"
#include "presentation/widgets/kit_accessibility.h"
#include "presentation/widgets/kit_paint.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace keypip {

KitSlider::KitSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent)
{
    ensureKitInstalled();
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    followTheme(this);
    connect(this, &QAbstractSlider::valueChanged, this, [this] {
        setAccessibleDescription(valueText());
        update();
    });
    // A new range can change the widest label, and with it the size hint.
    connect(this, &QAbstractSlider::rangeChanged, this, [this] { updateGeometry(); });
}

void KitSlider::setFormatter(Formatter formatter)
{
    m_formatter = std::move(formatter);
    // A new formatter changes both the text and its width, so the description, geometry and
    // painting all refresh.
    setAccessibleDescription(valueText());
    updateGeometry();
    update();
}

QString KitSlider::valueText() const
{
    return m_formatter ? m_formatter(value()) : QString::number(value());
}

void KitSlider::setShowValueLabel(bool show)
{
    m_showValue = show;
    updateGeometry();
    update();
}

void KitSlider::setStep(int step)
{
    // A step below 1 becomes 1, so valueAt never divides by zero. Arrow keys move one step, and
    // Page Up / Page Down move two.
    m_step = std::max(1, step);
    setSingleStep(m_step);
    setPageStep(m_step * 2);
    update();
}

double KitSlider::labelWidth() const
{
    if (!m_showValue)
        return 0;
    const AppTheme& t = AppTheme::current();
    const QFontMetricsF fm(t.font(TextRole::labelLarge));
    // Both formatted ends and the current text are measured, because a formatter need not be
    // widest at the ends. The widest is kept so the pill seldom resizes while dragging.
    const QString widest =
        m_formatter
            ? (fm.horizontalAdvance(m_formatter(minimum())) > fm.horizontalAdvance(m_formatter(maximum()))
                   ? m_formatter(minimum())
                   : m_formatter(maximum()))
            : QString::number(maximum());
    // 24 scaled pixels of padding go around the text inside the pill.
    return std::max(fm.horizontalAdvance(widest), fm.horizontalAdvance(valueText())) + t.scaled(24);
}

QSize KitSlider::sizeHint() const
{
    const AppTheme& t = AppTheme::current();
    return {int(240 + labelWidth()), int(std::round(t.scaled(44)))};
}

QSize KitSlider::minimumSizeHint() const
{
    return {int(120 + labelWidth()), sizeHint().height()};
}

KitSlider::Geometry KitSlider::geometryFor(const QRectF& area) const
{
    const AppTheme& t = AppTheme::current();
    Geometry g;
    g.labelWidth = labelWidth();
    const double thumb = t.scaled(22);
    const double trackH = t.scaled(8);
    const double gap = g.labelWidth > 0 ? t.scaled(12) : 0;
    // Each track end is inset by half a thumb plus 2, so the thumb stays inside at the minimum and
    // maximum. For width 300, thumb 22, label 60 and gap 12, the track runs from 13 to
    // 300-60-12-11-2 = 215.
    const double left = area.left() + thumb / 2 + 2;
    const double right = area.right() - g.labelWidth - gap - thumb / 2 - 2;
    // The track is at least 1 wide, so valueAt's division and the painting still work in a tiny
    // widget.
    g.track = QRectF(left, area.center().y() - trackH / 2, std::max(1.0, right - left), trackH);
    const double labelH = t.scaled(30);
    g.label = QRectF(area.right() - g.labelWidth, area.center().y() - labelH / 2, g.labelWidth, labelH);
    return g;
}

int KitSlider::valueAt(double x) const
{
    const Geometry g = geometryFor(rect());
    // The fraction is clamped, so a pointer past either end maps to that end.
    const double f = std::clamp((x - g.track.left()) / g.track.width(), 0.0, 1.0);
    const double raw = minimum() + f * (maximum() - minimum());
    // The value rounds to the nearest multiple of the step counted from the minimum. With min 0,
    // step 5 and raw 37.4: 7.48 rounds to 7, giving 35. With max 98, raw 98 gives 19.6, then 20,
    // then 100, which the clamp brings back to 98.
    const int stepped = minimum() + int(std::lround((raw - minimum()) / m_step)) * m_step;
    return std::clamp(stepped, minimum(), maximum());
}

void KitSlider::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_dragging = true;
    // The slider is marked down before it moves, so QSlider treats the jump as a drag: it emits
    // sliderMoved and updates the value according to tracking.
    setSliderDown(true);
    setSliderPosition(valueAt(event->position().x()));
    event->accept();
    update();
}

void KitSlider::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragging) {
        event->ignore();
        return;
    }
    setSliderPosition(valueAt(event->position().x()));
    event->accept();
}

void KitSlider::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_dragging) {
        event->ignore();
        return;
    }
    m_dragging = false;
    // The last position is set before the release, so with tracking off, setSliderDown(false)
    // commits it as the value.
    setSliderPosition(valueAt(event->position().x()));
    setSliderDown(false);
    event->accept();
    update();
}

void KitSlider::paintEvent(QPaintEvent*)
{
    const AppTheme& t = AppTheme::current();
    const KeypipColors colors = keypipColors(t);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Geometry g = geometryFor(rect());
    // A span of at least 1 avoids dividing by zero when the minimum equals the maximum.
    const double span = std::max(1, maximum() - minimum());
    const double f = double(sliderPosition() - minimum()) / span;
    const double x = g.track.left() + f * g.track.width();
    const QColor accent = isEnabled() ? t.filledButton.background : withAlpha(colors.textPrimary, 0.38);
    const double r = g.track.height() / 2;

    // Inactive track, then the active part up to the thumb.
    p.fillPath(roundedRect(g.track.adjusted(-r, 0, r, 0), r),
               isEnabled() ? t.tonalFill() : withAlpha(colors.textPrimary, 0.12));
    // The active part runs from the left cap to r past the thumb centre, so its rounded end sits
    // under the thumb.
    p.fillPath(
        roundedRect(QRectF(g.track.left() - r, g.track.top(), x - g.track.left() + 2 * r, g.track.height()),
                    r),
        accent);
    // Tick dots appear only for steps above 1 with at most 20 of them in the range. Dots left of
    // the thumb take the filled-button foreground colour.
    const int steps = (maximum() - minimum()) / m_step;
    if (m_step > 1 && steps > 0 && steps <= 20) {
        for (int i = 0; i <= steps; ++i) {
            const double tx = g.track.left() + g.track.width() * i / steps;
            p.setPen(Qt::NoPen);
            p.setBrush(tx <= x ? withAlpha(t.filledButton.foreground, 0.7)
                               : withAlpha(t.onTonalFill(), 0.45));
            p.drawEllipse(QPointF(tx, g.track.center().y()), r * 0.35, r * 0.35);
        }
    }

    // Thumb: a white disc ringed in the accent, with a soft shadow.
    const double d = t.scaled(22) * (isSliderDown() ? 1.1 : 1.0);
    const QRectF thumb(x - d / 2, g.track.center().y() - d / 2, d, d);
    // The halo has a radius of 0.95 d, nearly twice the thumb's diameter, and shows on hover, drag
    // or focus.
    if (isEnabled() && (underMouse() || isSliderDown() || hasFocus())) {
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(accent, 0.16));
        p.drawEllipse(thumb.center(), d * 0.95, d * 0.95);
    }
    paintShadow(p, thumb, d / 2, 4, QPointF(0, 1.5), withAlpha(Qt::black, t.isDark() ? 0.4 : 0.2));
    p.setPen(QPen(accent, t.scaled(3)));
    p.setBrush(t.isDark() ? colors.surface.lighter(130) : QColor(Qt::white));
    // The 3 px pen is centred on the inset ellipse, so its outer edge meets the thumb rect.
    p.drawEllipse(thumb.adjusted(t.scaled(1.5), t.scaled(1.5), -t.scaled(1.5), -t.scaled(1.5)));

    const QString text = valueText();
    QFont font = t.font(TextRole::labelLarge);
    font.setWeight(QFont::DemiBold);
    if (m_showValue) {
        p.setPen(Qt::NoPen);
        p.setBrush(isEnabled() ? t.tonalFill() : withAlpha(colors.textPrimary, 0.08));
        p.drawPath(roundedRect(g.label, g.label.height() / 2));
        p.setFont(font);
        p.setPen(isEnabled() ? t.onTonalFill() : t.disabledText());
        p.drawText(g.label, Qt::AlignCenter, text);
    }
    if (hasVisibleFocus(this))
        paintFocusRing(p, thumb, d / 2, t.colorScheme.primary);
}

} // namespace keypip
