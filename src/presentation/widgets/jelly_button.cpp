/*
 * Paints a pill button whose size follows a 0..1 press value driven by a QVariantAnimation. The
 * press and release signals call runTo, which animates the value toward 1 or 0 with a duration
 * proportional to the distance left. Each step stores the value and repaints, and paintEvent turns
 * the value into a scale through jellyScale. A latch fixes which curve jellyScale uses from the
 * moment a run leaves rest until the value comes to rest again, so reversing mid-press keeps one
 * curve.
 */
#include "presentation/widgets/jelly_button.h"

#include "core/theme/app_theme.h"
#include "core/theme/desktop_appearance.h"
#include "presentation/widgets/kit_accessibility.h"
#include "presentation/widgets/kit_paint.h"
#include "presentation/widgets/material_icons.h"
#include "presentation/widgets/playful_decor_motion.h"

#include <QLinearGradient>
#include <QPainter>
#include <QVariantAnimation>

#include <cmath>

namespace keypip {

namespace {

// Shared by sizeHint and paintEvent so the measured text and the drawn text match.
QFont labelFont()
{
    QFont f(AppTheme::fontFamily());
    f.setPixelSize(17);
    f.setBold(true);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
    return f;
}

constexpr double kIconPx = 22;
constexpr double kGap = 10;
constexpr double kPadH = 24;
constexpr double kPadV = 14;
constexpr double kRadius = 26;

} // namespace

JellyButton::JellyButton(const QString& label, JellyButtonVariant variant, const QString& iconName,
                         QWidget* parent)
    : QPushButton(label, parent), m_variant(variant), m_iconName(iconName)
{
    ensureKitInstalled();
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAutoDefault(false);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Linear easing, because the shape of the motion comes from jellyScale and not from the
    // animation.
    m_ctrl = new QVariantAnimation(this);
    m_ctrl->setEasingCurve(QEasingCurve::Linear);
    connect(m_ctrl, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& v) { setValue(v.toDouble()); });
    connect(m_ctrl, &QVariantAnimation::finished, this, [this] {
        // At rest at either end the curve choice is released for the next run.
        if (m_value <= 0.0 || m_value >= 1.0)
            m_latch = Latch::none;
    });
    connect(this, &QPushButton::pressed, this, [this] {
        if (animationsEnabled())
            runTo(1.0);
    });
    connect(this, &QPushButton::released, this, [this] {
        // With animations off the press never moved the value, so a release at 0 with nothing
        // running does nothing.
        if (m_value > 0.0 || m_ctrl->state() == QAbstractAnimation::Running)
            runTo(0.0);
    });
}

double JellyButton::currentScale() const
{
    // Forward and none both use the forward curve; only a run that began as a release from full
    // press uses the reverse one.
    return jellyScale(m_value, m_latch != Latch::reverse);
}

void JellyButton::runTo(double target)
{
    m_ctrl->stop();
    // The curve is chosen only when leaving rest, so a release during a press run keeps forward.
    if (m_latch == Latch::none && m_value != target)
        m_latch = target > m_value ? Latch::forward : Latch::reverse;
    const double distance = std::abs(target - m_value);
    if (distance <= 0) {
        m_latch = Latch::none;
        return;
    }
    // Duration scales with what is left: a release at value 0.5 takes half of kJellyReverseMs, and
    // std::max keeps it at least 1 ms.
    const int full = target > m_value ? kJellyForwardMs : kJellyReverseMs;
    m_ctrl->setStartValue(m_value);
    m_ctrl->setEndValue(target);
    m_ctrl->setDuration(std::max(1, int(std::lround(full * distance))));
    m_ctrl->start();
}

void JellyButton::setValue(double value)
{
    m_value = value;
    update();
}

QSize JellyButton::sizeHint() const
{
    const QFontMetricsF fm(labelFont());
    const double contentW = (m_iconName.isEmpty() ? 0 : kIconPx + kGap) + fm.horizontalAdvance(text());
    const double contentH = std::max(kIconPx, fm.height());
    // Example without an icon: text 60 px wide and 22 px tall gives 60+48+28 = 136 by 22+28+30 =
    // 80.
    return {int(std::ceil(contentW + 2 * kPadH)) + 2 * kShadowSide,
            int(std::ceil(contentH + 2 * kPadV)) + kShadowTop + kShadowBottom};
}

QSize JellyButton::minimumSizeHint() const
{
    // The minimum equals the hint, so layouts never squeeze the label or the shadow room.
    return sizeHint();
}

void JellyButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The pill excludes the shadow margins, and scaling happens about its centre so it shrinks in
    // place.
    const QRectF pill = QRectF(rect()).adjusted(kShadowSide, kShadowTop, -kShadowSide, -kShadowBottom);
    const double scale = currentScale();
    p.translate(pill.center());
    p.scale(scale, scale);
    p.translate(-pill.center());

    const bool primary = m_variant == JellyButtonVariant::primary;
    // A small threshold, so the shadow switches as soon as a press starts moving.
    const bool pressed = m_value > 0.05;
    const QColor shadowBase = primary ? QColor(0x4A, 0xDE, 0x80) : QColor(Qt::white);
    paintShadow(p, pill, kRadius, pressed ? 6 : 14, QPointF(0, pressed ? 2 : 8),
                withAlpha(shadowBase, pressed ? 0.15 : 0.35));

    const QPainterPath shape = roundedRect(pill, kRadius);
    QColor fg;
    if (primary) {
        QLinearGradient g(pill.topLeft(), pill.bottomRight());
        g.setColorAt(0, QColor(0x86, 0xEF, 0xAC));
        g.setColorAt(0.5, QColor(0x4A, 0xDE, 0x80));
        g.setColorAt(1, QColor(0x22, 0xC5, 0x5E));
        p.fillPath(shape, g);
        fg = QColor(0x14, 0x53, 0x2D);
    } else {
        // Secondary has no fill, only an outline that is brighter while held down.
        p.setPen(QPen(withAlpha(Qt::white, isDown() ? 0.5 : 0.35), 1.5));
        p.drawPath(roundedRect(pill.adjusted(0.75, 0.75, -0.75, -0.75), kRadius - 0.75));
        fg = QColor(0x4A, 0xDE, 0x80);
    }
    if (!isEnabled())
        fg = withAlpha(fg, 0.5);

    const QFont font = labelFont();
    const QFontMetricsF fm(font);
    const double textW = fm.horizontalAdvance(text());
    const double contentW = (m_iconName.isEmpty() ? 0 : kIconPx + kGap) + textW;
    // Icon and text are centred together as one group.
    double x = pill.center().x() - contentW / 2;
    if (!m_iconName.isEmpty()) {
        MaterialIcons::paint(p, QRectF(x, pill.center().y() - kIconPx / 2, kIconPx, kIconPx), m_iconName, fg,
                             kIconPx);
        x += kIconPx + kGap;
    }
    p.setFont(font);
    p.setPen(fg);
    // Two spare pixels keep rounding from clipping the last glyph.
    p.drawText(QRectF(x, pill.top(), textW + 2, pill.height()), Qt::AlignVCenter | Qt::AlignLeft, text());
    if (hasVisibleFocus(this))
        paintFocusRing(p, pill, kRadius, QColor(0x4A, 0xDE, 0x80));
}

} // namespace keypip
