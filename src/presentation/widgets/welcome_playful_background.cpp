/*
 * Paints the welcome page's gradient backdrop and, in the standard visual style, stars and letters
 * drawn over it. A child PlayfulDecorLayer is created in both styles, sized to the widget and
 * lowered below other children. A looping QVariantAnimation feeds t from 0 to 1 into setT, which
 * repaints only the union of the sparkles' old and new areas. sync decides whether the loop runs
 * from the animate flag, the visual style and visibility. It is called on construction, on style
 * changes, on show and on hide.
 */
#include "presentation/widgets/welcome_playful_background.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_mode_settings.h"
#include "core/theme/theme_notifier.h"
#include "presentation/widgets/material_icons.h"
#include "presentation/widgets/playful_decor_layer.h"

#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>
#include <QVariantAnimation>

#include <cmath>

namespace keypip {

namespace {

constexpr double kStarPx = 14;

// Bold text in the app font, sized per sprite index, so sparkleArea and paintSparkles measure each
// letter the same way.
QFont spriteFont(int i)
{
    QFont f(AppTheme::fontFamily());
    f.setPixelSize(int(letterSpritePixelSize(i)));
    f.setBold(true);
    return f;
}

} // namespace

WelcomePlayfulBackground::WelcomePlayfulBackground(bool animate, QWidget* parent)
    : QWidget(parent), m_animate(animate)
{
    setObjectName(QStringLiteral("welcomePlayfulBackground"));
    m_layer = new PlayfulDecorLayer(welcomeDecorSpecs(), animate, this);
    m_loop = new QVariantAnimation(this);
    m_loop->setStartValue(0.0);
    m_loop->setEndValue(1.0);
    m_loop->setDuration(kWelcomeBackgroundLoopMs);
    // Repeats without end, and each value is passed to setT.
    m_loop->setLoopCount(-1);
    connect(m_loop, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& v) { setT(v.toDouble()); });
    // A change of visual style can start or stop the loop; a change of colours only needs a full
    // repaint.
    connect(&ThemeModeSettings::instance(), &ThemeModeSettings::changed, this,
            &WelcomePlayfulBackground::sync);
    connect(&ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, qOverload<>(&QWidget::update));
    // Before the widget is shown, isVisible is false, so the loop waits for showEvent.
    sync();
}

bool WelcomePlayfulBackground::standardStyle() const
{
    return ThemeModeSettings::instance().visualStyle() != VisualThemeStyle::playful;
}

bool WelcomePlayfulBackground::isRunning() const
{
    return m_loop->state() == QAbstractAnimation::Running;
}

void WelcomePlayfulBackground::setAnimate(bool animate)
{
    m_animate = animate;
    m_layer->setAnimate(animate);
    sync();
}

void WelcomePlayfulBackground::sync()
{
    // Only the standard sparkles read t; the playful pictures run on their own layer.
    const bool run = m_animate && standardStyle() && isVisible();
    // Starts or stops only on a change of state, so a repeated sync does not restart the loop from
    // 0.
    if (run && !isRunning())
        m_loop->start();
    else if (!run && isRunning())
        m_loop->stop();
    // With animation off, the sparkles rest at their t = 0 poses.
    if (!m_animate)
        m_t = 0;
    update();
}

QRegion WelcomePlayfulBackground::sparkleArea(double t) const
{
    QRegion area;
    const QSizeF s = size();
    for (int i = 0; i < kTwinkleStarCount; ++i) {
        const TwinkleStarPose pose = twinkleStarPose(i, t, s);
        // The absolute scale keeps the box valid when the scale is negative; the 3-pixel margin
        // covers antialiased edges.
        const double half = kStarPx * std::abs(pose.scale) / 2 + 3;
        area += QRectF(pose.center.x() - half, pose.center.y() - half, 2 * half, 2 * half).toAlignedRect();
    }
    for (int i = 0; i < kLetterSpriteCount; ++i) {
        const QPointF tl = letterSpriteTopLeft(i, t, s);
        const QFontMetricsF fm(spriteFont(i));
        area += QRectF(tl, QSizeF(fm.horizontalAdvance(letterSpriteGlyph(i)), fm.height()))
                    .adjusted(-2, -2, 2, 2)
                    .toAlignedRect();
    }
    return area;
}

void WelcomePlayfulBackground::setT(double t)
{
    // A repeated value triggers no repaint.
    if (t == m_t)
        return;
    // Outside the standard style no sparkles are drawn, so t is only stored.
    if (!standardStyle()) {
        m_t = t;
        return;
    }
    // Both the old and the new positions are repainted, so the old sparkles are erased while the
    // new ones are drawn.
    const QRegion dirty = sparkleArea(m_t) + sparkleArea(t);
    m_t = t;
    update(dirty);
}

void WelcomePlayfulBackground::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The layer always covers the whole widget and stays below the page content added as children.
    m_layer->setGeometry(rect());
    m_layer->lower();
}

void WelcomePlayfulBackground::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    sync();
}

void WelcomePlayfulBackground::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    sync();
}

void WelcomePlayfulBackground::paintEvent(QPaintEvent* event)
{
    // Filled straight from the gradient: a window-sized cached copy would cost more memory
    // (2.4 MB at the smallest window) than it saves on the small areas frames repaint.
    const KeypipColors colors = keypipColors();
    // The gradient spans the whole widget, so filling only the dirty rectangles gives the same
    // pixels as a full repaint.
    QLinearGradient g(QPointF(0, 0), QPointF(width(), height()));
    g.setColorAt(0, colors.backgroundGradient[0]);
    g.setColorAt(0.5, colors.backgroundGradient[1]);
    g.setColorAt(1, colors.backgroundGradient[2]);
    QPainter p(this);
    // Fills each rectangle of the dirty region rather than the whole widget.
    for (const QRect& r : event->region())
        p.fillRect(r, g);
    if (standardStyle())
        paintSparkles(p, event->region());
}

void WelcomePlayfulBackground::paintSparkles(QPainter& p, const QRegion& region)
{
    const QColor accent = keypipColors().decorAccent;
    const QSizeF s = size();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QString star = MaterialIcons::glyph(QStringLiteral("star"));
    const QFont starFont = MaterialIcons::font(kStarPx);
    for (int i = 0; i < kTwinkleStarCount; ++i) {
        const TwinkleStarPose pose = twinkleStarPose(i, m_t, s);
        const QRectF box(pose.center.x() - kStarPx / 2, pose.center.y() - kStarPx / 2, kStarPx, kStarPx);
        // Skips stars whose box, widened by 8 pixels, misses the region being repainted.
        if (!region.intersects(box.toAlignedRect().adjusted(-8, -8, 8, 8)))
            continue;
        p.save();
        p.setOpacity(std::clamp(pose.opacity, 0.0, 1.0));
        // Translating before scaling makes each star scale around its own centre; it is drawn in a
        // box twice its size centred on the origin.
        p.translate(pose.center);
        p.scale(pose.scale, pose.scale);
        p.setFont(starFont);
        p.setPen(accent);
        p.drawText(QRectF(-kStarPx, -kStarPx, 2 * kStarPx, 2 * kStarPx), Qt::AlignCenter, star);
        p.restore();
    }
    // All letters share one opacity taken from t.
    p.setOpacity(std::clamp(letterSpriteOpacity(m_t), 0.0, 1.0));
    p.setPen(accent);
    for (int i = 0; i < kLetterSpriteCount; ++i) {
        const QFont f = spriteFont(i);
        const QFontMetricsF fm(f);
        const QPointF tl = letterSpriteTopLeft(i, m_t, s);
        p.setFont(f);
        // The baseline sits at top + ascent, so the glyph's top edge matches the rectangle that
        // sparkleArea invalidates.
        p.drawText(QPointF(tl.x(), tl.y() + fm.ascent()), letterSpriteGlyph(i));
    }
    // Restores full opacity for anything painted later with the same painter.
    p.setOpacity(1);
}

} // namespace keypip
