#include "presentation/widgets/kit_paint.h"

#include "core/theme/theme_notifier.h"

#include <QApplication>
#include <QCache>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <cmath>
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

} // namespace

QColor withAlpha(QColor color, qreal opacity)
{
    color.setAlphaF(float(std::clamp(opacity, 0.0, 1.0)));
    return color;
}

QPainterPath roundedRect(const QRectF& rect, qreal radius)
{
    QPainterPath path;
    const qreal r = std::min({radius, rect.width() / 2, rect.height() / 2});
    path.addRoundedRect(rect, r, r);
    return path;
}

void paintShadow(QPainter& painter, const QRectF& rect, qreal radius, qreal blur, QPointF offset,
                 const QColor& color, bool fillCenter)
{
    if (color.alpha() == 0 || rect.isEmpty())
        return;
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const int b = int(std::ceil(blur));
    const qreal r = std::min({radius, rect.width() / 2, rect.height() / 2});
    // Nine slices of a small blurred rounded square: corners as they are, edges
    // stretched, the middle a plain fill. Only the small square is cached.
    const int corner = int(std::ceil(r)) + 2 * b + 1; // slice size in logical pixels
    const QSizeF full = rect.size() + QSizeF(2 * b, 2 * b);
    if (full.width() < 2 * corner + 1 || full.height() < 2 * corner + 1) {
        // Too small for slices (small buttons): blur the whole shape once.
        const QString key = QStringLiteral("w%1x%2/%3/%4/%5/%6")
                                .arg(full.width(), 0, 'f', 0)
                                .arg(full.height(), 0, 'f', 0)
                                .arg(r, 0, 'f', 1)
                                .arg(blur, 0, 'f', 1)
                                .arg(color.rgba(), 0, 16)
                                .arg(dpr, 0, 'f', 2);
        QPixmap* cached = shadowCache().object(key);
        if (!cached) {
            const QSize device(int(std::ceil(full.width() * dpr)), int(std::ceil(full.height() * dpr)));
            QImage mask(device, QImage::Format_Alpha8);
            mask.fill(0);
            {
                QPainter mp(&mask);
                mp.setRenderHint(QPainter::Antialiasing);
                mp.scale(dpr, dpr);
                mp.fillPath(roundedRect(QRectF(b, b, rect.width(), rect.height()), r), Qt::black);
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
            shadowCache().insert(key, pixmap,
                                 std::max(1, int(qint64(device.width()) * device.height() * 4 / 1024)));
            cached = shadowCache().object(key);
            if (!cached)
                return;
        }
        painter.drawPixmap(QPointF(rect.x() - b + offset.x(), rect.y() - b + offset.y()), *cached);
        return;
    }

    const int square = 2 * corner + 1;
    const QString key = QStringLiteral("s%1/%2/%3/%4/%5")
                            .arg(square)
                            .arg(r, 0, 'f', 1)
                            .arg(blur, 0, 'f', 1)
                            .arg(color.rgba(), 0, 16)
                            .arg(dpr, 0, 'f', 2);
    QPixmap* cached = shadowCache().object(key);
    if (!cached) {
        const int device = int(std::ceil(square * dpr));
        QImage mask(device, device, QImage::Format_Alpha8);
        mask.fill(0);
        {
            QPainter mp(&mask);
            mp.setRenderHint(QPainter::Antialiasing);
            mp.scale(dpr, dpr);
            mp.fillPath(roundedRect(QRectF(b, b, square - 2 * b, square - 2 * b), r), Qt::black);
        }
        boxBlurAlpha(mask, std::max(1, int(std::lround(blur * dpr / 2.0))));
        QImage tinted(device, device, QImage::Format_ARGB32_Premultiplied);
        tinted.fill(Qt::transparent);
        QPainter tp(&tinted);
        tp.drawImage(0, 0, mask);
        tp.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tp.fillRect(tinted.rect(), color);
        tp.end();
        auto* pixmap = new QPixmap(QPixmap::fromImage(tinted));
        pixmap->setDevicePixelRatio(dpr);
        shadowCache().insert(key, pixmap, std::max(1, device * device * 4 / 1024));
        cached = shadowCache().object(key);
        if (!cached)
            return;
    }
    const QPixmap& px = *cached;
    const qreal c = corner;
    const QRectF outer(rect.x() - b + offset.x(), rect.y() - b + offset.y(), full.width(), full.height());
    const auto src = [&](qreal x, qreal y, qreal w, qreal h) {
        return QRectF(x * dpr, y * dpr, w * dpr, h * dpr);
    };
    const qreal midW = outer.width() - 2 * c, midH = outer.height() - 2 * c;
    // Corners.
    painter.drawPixmap(QRectF(outer.left(), outer.top(), c, c), px, src(0, 0, c, c));
    painter.drawPixmap(QRectF(outer.right() - c, outer.top(), c, c), px, src(c + 1, 0, c, c));
    painter.drawPixmap(QRectF(outer.left(), outer.bottom() - c, c, c), px, src(0, c + 1, c, c));
    painter.drawPixmap(QRectF(outer.right() - c, outer.bottom() - c, c, c), px, src(c + 1, c + 1, c, c));
    // Edges: the middle column / row of the square, stretched.
    painter.drawPixmap(QRectF(outer.left() + c, outer.top(), midW, c), px, src(c, 0, 1, c));
    painter.drawPixmap(QRectF(outer.left() + c, outer.bottom() - c, midW, c), px, src(c, c + 1, 1, c));
    painter.drawPixmap(QRectF(outer.left(), outer.top() + c, c, midH), px, src(0, c, c, 1));
    painter.drawPixmap(QRectF(outer.right() - c, outer.top() + c, c, midH), px, src(c + 1, c, c, 1));
    if (fillCenter)
        painter.fillRect(QRectF(outer.left() + c, outer.top() + c, midW, midH), color);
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
