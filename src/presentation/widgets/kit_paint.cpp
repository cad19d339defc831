#include "presentation/widgets/kit_paint.h"

#include "core/theme/theme_notifier.h"

#include <QApplication>
#include <QCache>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <cmath>
#include <limits>
#include <vector>

namespace keypip {

namespace {

// Three box-blur passes approximate a Gaussian; alpha channel only.
void boxBlurAlpha(QImage& image, int radius)
{
    if (radius < 1)
        return;
    const int w = image.width(), h = image.height();
    std::vector<int> line(std::max(w, h));
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h; ++y) {
            uchar* row = image.scanLine(y);
            int sum = 0;
            for (int i = -radius; i <= radius; ++i)
                sum += row[std::clamp(i, 0, w - 1)];
            for (int x = 0; x < w; ++x) {
                line[x] = sum / (2 * radius + 1);
                sum += row[std::min(x + radius + 1, w - 1)] - row[std::max(x - radius, 0)];
            }
            for (int x = 0; x < w; ++x)
                row[x] = uchar(line[x]);
        }
        const qsizetype stride = image.bytesPerLine();
        for (int x = 0; x < w; ++x) {
            uchar* col = image.bits() + x;
            int sum = 0;
            for (int i = -radius; i <= radius; ++i)
                sum += col[std::clamp(i, 0, h - 1) * stride];
            for (int y = 0; y < h; ++y) {
                line[y] = sum / (2 * radius + 1);
                sum += col[std::min(y + radius + 1, h - 1) * stride] - col[std::max(y - radius, 0) * stride];
            }
            for (int y = 0; y < h; ++y)
                col[y * stride] = uchar(line[y]);
        }
    }
}

QCache<QString, QPixmap>& shadowCache()
{
    static QCache<QString, QPixmap> cache(24 * 1024); // in kB
    return cache;
}

// The blurred picture of the rounded rectangle `shape` in `color`, on a transparent
// canvas of `canvas` logical pixels; made once per key and kept in the cache. Null
// when the cache cannot hold it.
const QPixmap* blurredShape(const QString& key, const QSizeF& canvas, const QRectF& shape, qreal radius,
                            qreal blur, const QColor& color, qreal dpr)
{
    if (const QPixmap* cached = shadowCache().object(key))
        return cached;
    const QSize device(int(std::ceil(canvas.width() * dpr)), int(std::ceil(canvas.height() * dpr)));
    QImage mask(device, QImage::Format_Alpha8);
    mask.fill(0);
    {
        QPainter mp(&mask);
        mp.setRenderHint(QPainter::Antialiasing);
        mp.scale(dpr, dpr);
        mp.fillPath(roundedRect(shape, radius), Qt::black);
    }
    boxBlurAlpha(mask, std::max(1, int(std::lround(blur * dpr / 2.0))));
    QImage tinted(device, QImage::Format_ARGB32_Premultiplied);
    tinted.fill(Qt::transparent);
    QPainter tp(&tinted);
    tp.drawImage(0, 0, mask);
    tp.setCompositionMode(QPainter::CompositionMode_SourceIn);
    tp.fillRect(tinted.rect(), color);
    tp.end();
    auto* pixmap = new QPixmap(QPixmap::fromImage(tinted));
    pixmap->setDevicePixelRatio(dpr);
    shadowCache().insert(key, pixmap, std::max(1, int(qint64(device.width()) * device.height() * 4 / 1024)));
    return shadowCache().object(key);
}

} // namespace

QPainterPath roundedRect(const QRectF& rect, qreal radius)
{
    QPainterPath path;
    const qreal r = std::min({radius, rect.width() / 2, rect.height() / 2});
    path.addRoundedRect(rect, r, r);
    return path;
}

namespace {

// One axis of a sliced shadow: pieces of the cached picture (source, in logical pixels)
// and where they go. A long axis has a fixed start, a one-pixel middle stretched to fill
// and a fixed end; a short one is a single piece drawn as it is.
struct ShadowAxis {
    struct Piece {
        qreal from, length, to, span;
    };
    Piece pieces[3];
    int count = 0;
    qreal extent = 0; // of the cached picture

    ShadowAxis(qreal full, qreal origin, int corner)
    {
        if (full < 2 * corner + 1) {
            extent = full;
            pieces[count++] = {0, full, origin, full};
            return;
        }
        extent = 2 * corner + 1;
        pieces[count++] = {0, qreal(corner), origin, qreal(corner)};
        if (full - 2 * corner > 0)
            pieces[count++] = {qreal(corner), 1, origin + corner, full - 2 * corner};
        pieces[count++] = {qreal(corner + 1), qreal(corner), origin + full - corner, qreal(corner)};
    }
    bool sliced() const { return count > 1; }
    bool isMiddle(int i) const { return count == 3 && i == 1; }
};

void drawShadow(QPainter& painter, const QRectF& rect, qreal radius, qreal blur, QPointF offset,
                const QColor& color, bool fillCenter, bool slice)
{
    if (color.alpha() == 0 || rect.isEmpty())
        return;
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const int b = int(std::ceil(blur));
    const qreal r = std::min({radius, rect.width() / 2, rect.height() / 2});
    // Only a small blurred rounded rectangle is cached: along each axis long enough, its
    // ends are drawn as they are and its middle line stretched; a short axis is blurred
    // whole. A wide pill button so shares one small picture with every other width.
    const int corner = slice ? int(std::ceil(r)) + 2 * b + 1 : std::numeric_limits<int>::max() / 4;
    const QSizeF full = rect.size() + QSizeF(2 * b, 2 * b);
    const QPointF origin(rect.x() - b + offset.x(), rect.y() - b + offset.y());
    const ShadowAxis xs(full.width(), origin.x(), corner);
    const ShadowAxis ys(full.height(), origin.y(), corner);
    const QString key = QStringLiteral("%1x%2/%3/%4/%5/%6")
                            .arg(xs.extent, 0, 'f', 0)
                            .arg(ys.extent, 0, 'f', 0)
                            .arg(r, 0, 'f', 1)
                            .arg(blur, 0, 'f', 1)
                            .arg(color.rgba(), 0, 16)
                            .arg(dpr, 0, 'f', 2);
    const QPixmap* cached = blurredShape(key, QSizeF(xs.extent, ys.extent),
                                         QRectF(b, b, xs.extent - 2 * b, ys.extent - 2 * b), r, blur, color, dpr);
    if (!cached)
        return;
    if (!xs.sliced() && !ys.sliced()) {
        painter.drawPixmap(origin, *cached);
        return;
    }
    for (int yi = 0; yi < ys.count; ++yi) {
        const ShadowAxis::Piece& y = ys.pieces[yi];
        for (int xi = 0; xi < xs.count; ++xi) {
            const ShadowAxis::Piece& x = xs.pieces[xi];
            const QRectF target(x.to, y.to, x.span, y.span);
            if (xs.isMiddle(xi) && ys.isMiddle(yi)) {
                // The middle of a shape long both ways: a plain fill, or nothing under
                // an opaque shape.
                if (fillCenter)
                    painter.fillRect(target, color);
                continue;
            }
            painter.drawPixmap(target, *cached, QRectF(x.from * dpr, y.from * dpr, x.length * dpr, y.length * dpr));
        }
    }
}

} // namespace

void paintShadow(QPainter& painter, const QRectF& rect, qreal radius, qreal blur, QPointF offset,
                 const QColor& color, bool fillCenter)
{
    drawShadow(painter, rect, radius, blur, offset, color, fillCenter, true);
}

void paintShadowUnsliced(QPainter& painter, const QRectF& rect, qreal radius, qreal blur, QPointF offset,
                         const QColor& color)
{
    drawShadow(painter, rect, radius, blur, offset, color, true, false);
}

void paintElevation(QPainter& painter, const QRectF& rect, qreal radius, qreal elevation, const QColor& color)
{
    if (elevation <= 0)
        return;
    const qreal strength = color.alphaF();
    const QColor base = withAlpha(color, 1.0);
    // Key light: close and darker; ambient: wide and faint.
    paintShadow(painter, rect, radius, 2 + elevation * 1.5, QPointF(0, 0.5 + elevation * 0.5),
                withAlpha(base, strength * 0.9), false);
    paintShadow(painter, rect, radius, 6 + elevation * 5, QPointF(0, 2 + elevation * 2),
                withAlpha(base, strength * 0.55), false);
}

void paintFocusRing(QPainter& painter, const QRectF& rect, qreal radius, const QColor& color)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(color, 2.5));
    const QRectF ring = rect.adjusted(-3, -3, 3, 3);
    painter.drawPath(roundedRect(ring, radius + 3));
    painter.restore();
}

void followTheme(QWidget* widget)
{
    const AppTheme& now = ThemeNotifier::instance().theme();
    QObject::connect(
        &ThemeNotifier::instance(), &ThemeNotifier::themeChanged, widget,
        [widget, scale = now.textScale, icon = now.iconSize, radius = now.card.radius]() mutable {
            const AppTheme& t = ThemeNotifier::instance().theme();
            if (t.textScale != scale || t.iconSize != icon || t.card.radius != radius) {
                scale = t.textScale;
                icon = t.iconSize;
                radius = t.card.radius;
                widget->updateGeometry();
            }
            widget->update();
        });
}

bool hasVisibleFocus(const QWidget* widget)
{
    return widget->hasFocus() && widget->property("keypipKeyboardFocus").toBool();
}

} // namespace keypip
