/*
 * Draws the application icon in a fixed square widget. On the first paint it loads the bundled
 * picture from Qt resources, scales it to cover the square and crops the overflow around the
 * centre. The result is cached as a pixmap at the device pixel ratio and rebuilt only when the
 * physical edge length changes. Each paint clips to a rounded rectangle of the given radius before
 * drawing the cache.
 */
#include "core/brand/brand_logo.h"

#include "core/debug_log.h"

#include <QAccessible>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace keypip {

BrandLogo::BrandLogo(double size, double radius, QWidget* parent)
    : QWidget(parent), m_size(size), m_radius(radius)
{
    setObjectName(QStringLiteral("brandLogo"));
    setAccessibleName(QStringLiteral("Keypip"));
    // Fixing the widget to its size hint keeps layouts from stretching or squashing the logo.
    setFixedSize(sizeHint());
}

QSize BrandLogo::sizeHint() const
{
    const int s = int(std::ceil(m_size));
    return {s, s};
}

void BrandLogo::paintEvent(QPaintEvent*)
{
    const qreal dpr = devicePixelRatioF();
    // The edge is in physical pixels: at size 88 and ratio 1.5 the cache is 132 pixels on a side,
    // so moving to a screen with another ratio rebuilds it.
    const int edge = int(std::ceil(m_size * dpr));
    if (m_cache.isNull() || m_cache.width() != edge) {
        // This flag is shared by every logo, so a missing picture is logged once per run, although
        // each paint without a cache tries the load again.
        static bool reported = false;
        // The format named and not guessed: guessing loads every image plugin to ask it.
        QImageReader reader(QStringLiteral(":/") + assetPath(), "png");
        reader.setAutoDetectImageFormat(false);
        const QImage image = reader.read();
        if (image.isNull()) {
            if (!reported) {
                reported = true;
                debugLog(QStringLiteral("BrandLogo.load: missing picture ") + assetPath());
            }
            return;
        }
        // Cover: fill the square, cropping the longer side around the centre.
        const QImage cover =
            image.scaled(edge, edge, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        // The crop is centred: a 132 × 198 cover gives an offset of (0, 33) and keeps the middle
        // 132 rows.
        const QImage square = cover.copy((cover.width() - edge) / 2, (cover.height() - edge) / 2, edge, edge);
        m_cache = QPixmap::fromImage(square);
        // With the ratio set, the pixmap is drawn at its logical size rather than its pixel size.
        m_cache.setDevicePixelRatio(dpr);
    }
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(0, 0, m_size, m_size), m_radius, m_radius);
    p.setClipPath(clip);
    p.drawPixmap(QRectF(0, 0, m_size, m_size), m_cache, QRectF(m_cache.rect()));
}

} // namespace keypip
