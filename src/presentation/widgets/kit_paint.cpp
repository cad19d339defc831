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
                 const QColor& color)
{
    if (color.alpha() == 0 || rect.isEmpty())
        return;
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const int b = int(std::ceil(blur));
    const QSize logical(int(std::ceil(rect.width())) + 2 * b, int(std::ceil(rect.height())) + 2 * b);
    const QString key = QStringLiteral("%1x%2/%3/%4/%5/%6")
                            .arg(logical.width())
                            .arg(logical.height())
                            .arg(radius, 0, 'f', 1)
                            .arg(blur, 0, 'f', 1)
                            .arg(color.rgba(), 0, 16)
                            .arg(dpr, 0, 'f', 2);
    QPixmap* cached = shadowCache().object(key);
    if (!cached) {
        const QSize device(int(std::ceil(logical.width() * dpr)), int(std::ceil(logical.height() * dpr)));
        QImage mask(device, QImage::Format_Alpha8);
        mask.fill(0);
        {
            QPainter mp(&mask);
            mp.setRenderHint(QPainter::Antialiasing);
            mp.scale(dpr, dpr);
            mp.fillPath(roundedRect(QRectF(b, b, rect.width(), rect.height()), radius), Qt::black);
        }
        boxBlurAlpha(mask, std::max(1, int(std::lround(blur * dpr / 2.0))));
        QImage tinted(device, QImage::Format_ARGB32_Premultiplied);
        tinted.fill(Qt::transparent);
        {
            QPainter tp(&tinted);
            tp.drawImage(0, 0, mask);
            tp.setCompositionMode(QPainter::CompositionMode_SourceIn);
            tp.fillRect(tinted.rect(), color);
        }
        auto* pixmap = new QPixmap(QPixmap::fromImage(tinted));
        pixmap->setDevicePixelRatio(dpr);
        const int cost = std::max(1, int(qint64(device.width()) * device.height() * 4 / 1024));
        shadowCache().insert(key, pixmap, cost);
        cached = shadowCache().object(key);
        if (!cached)
            return;
    }
    painter.drawPixmap(QPointF(rect.x() - b + offset.x(), rect.y() - b + offset.y()), *cached);
}

void paintElevation(QPainter& painter, const QRectF& rect, qreal radius, qreal elevation, const QColor& color)
{
    if (elevation <= 0)
        return;
    const qreal strength = color.alphaF();
    const QColor base = withAlpha(color, 1.0);
    // Key light: close and darker; ambient: wide and faint.
    paintShadow(painter, rect, radius, 2 + elevation * 1.5, QPointF(0, 0.5 + elevation * 0.5),
                withAlpha(base, strength * 0.9));
    paintShadow(painter, rect, radius, 6 + elevation * 5, QPointF(0, 2 + elevation * 2),
                withAlpha(base, strength * 0.55));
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
    QObject::connect(&ThemeNotifier::instance(), &ThemeNotifier::themeChanged, widget,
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
