/*
 * Paints decor pictures on a layer that ignores mouse input, posing each from its spec at loop
 * value m_t via decorPose. A looping animation feeds setT, which repaints only the old and new
 * areas of each picture. sync alone decides whether the loop runs: the animate flag, the playful
 * style with at least one spec, and visibility must all hold. It is called on construction, style
 * changes, show, hide and setAnimate. followParent sizes the layer to its parent and keeps it
 * raised, through an event filter.
 */
#include "presentation/widgets/playful_decor_layer.h"

#include "core/theme/theme_mode_settings.h"
#include "presentation/widgets/decor_pictures.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QVariantAnimation>

#include <cmath>

namespace keypip {

PlayfulDecorLayer::PlayfulDecorLayer(const QList<PlayfulDecorSpec>& specs, bool animate, QWidget* parent)
    : QWidget(parent), m_specs(specs), m_animate(animate)
{
    setObjectName(QStringLiteral("playfulDecorLayer"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    m_loop = new QVariantAnimation(this);
    m_loop->setStartValue(0.0);
    m_loop->setEndValue(1.0);
    m_loop->setDuration(kDecorLayerLoopMs);
    // Repeats forever until sync stops it.
    m_loop->setLoopCount(-1);
    connect(m_loop, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& v) { setT(v.toDouble()); });
    connect(&ThemeModeSettings::instance(), &ThemeModeSettings::changed, this, &PlayfulDecorLayer::sync);
    sync();
}

bool PlayfulDecorLayer::drawsAnything() const
{
    return ThemeModeSettings::instance().visualStyle() == VisualThemeStyle::playful && !m_specs.isEmpty();
}

bool PlayfulDecorLayer::isRunning() const
{
    return m_loop->state() == QAbstractAnimation::Running;
}

void PlayfulDecorLayer::setAnimate(bool animate)
{
    m_animate = animate;
    sync();
}

void PlayfulDecorLayer::sync()
{
    // Runs only when all three conditions hold; losing any one stops the loop.
    const bool run = m_animate && drawsAnything() && isVisible();
    if (run && !isRunning())
        m_loop->start();
    else if (!run && isRunning())
        m_loop->stop();
    // With animation off, the pictures rest at t = 0.
    if (!m_animate && m_t != 0)
        setT(0);
    update();
}

QRect PlayfulDecorLayer::areaOf(const PlayfulDecorSpec& spec, double t) const
{
    const DecorPose pose = decorPose(spec, t, size());
    // The half side is the scaled size over 2 plus 2 px. Size 40 at scale 1.5 gives 32, a 64-pixel
    // box.
    const double half = spec.size * pose.scale / 2 + 2; // antialiasing margin
    return QRectF(pose.center.x() - half, pose.center.y() - half, 2 * half, 2 * half).toAlignedRect();
}

void PlayfulDecorLayer::setT(double t)
{
    if (t == m_t)
        return;
    // Outside the playful style, only the value is recorded and nothing is repainted.
    if (!drawsAnything()) {
        m_t = t;
        return;
    }
    QRegion dirty;
    for (const PlayfulDecorSpec& spec : m_specs) {
        // Marks both the old and the new area, so each picture is erased where it was and drawn
        // where it now is.
        dirty += areaOf(spec, m_t);
        dirty += areaOf(spec, t);
    }
    m_t = t;
    update(dirty);
}

void PlayfulDecorLayer::paintEvent(QPaintEvent* event)
{
    if (!drawsAnything())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const qreal dpr = devicePixelRatioF();
    for (const PlayfulDecorSpec& spec : m_specs) {
        const QRect area = areaOf(spec, m_t);
        // Skips pictures that lie outside the region being repainted.
        if (!event->region().intersects(area))
            continue;
        const QPixmap picture = decorPicture(spec.asset, spec.size, dpr, QStringLiteral("PlayfulDecorLayer"));
        // A picture that failed to load is skipped.
        if (picture.isNull())
            continue;
        const DecorPose pose = decorPose(spec, m_t, size());
        // Uses the device-independent size so the centring happens in widget coordinates at any
        // pixel ratio.
        const QSizeF fitted = picture.deviceIndependentSize();
        p.setOpacity(pose.opacity);
        p.save();
        p.translate(pose.center);
        p.scale(pose.scale, pose.scale);
        p.drawPixmap(QPointF(-fitted.width() / 2, -fitted.height() / 2), picture);
        p.restore();
    }
}

void PlayfulDecorLayer::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    sync();
}

void PlayfulDecorLayer::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    sync();
}

void PlayfulDecorLayer::followParent()
{
    if (!parentWidget())
        return;
    parentWidget()->installEventFilter(this);
    // Fills the parent right away; the filter keeps it filled afterwards.
    setGeometry(parentWidget()->rect());
    raise();
}

bool PlayfulDecorLayer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget()) {
        // On each parent resize, the layer matches the parent's new rect.
        if (event->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
        else if (event->type() == QEvent::ChildAdded || event->type() == QEvent::LayoutRequest)
            raise();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace keypip
