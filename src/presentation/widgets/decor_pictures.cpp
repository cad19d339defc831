/*
 * Loads a PNG from the Qt resources, scales it to a square pixel edge and caches it by path and
 * edge in function-local statics shared by every caller. A path that failed once is remembered and
 * never read again, so its log line appears only once.
 */
#include "presentation/widgets/decor_pictures.h"

#include "core/debug_log.h"

#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QSet>

#include <cmath>

namespace keypip {

QPixmap decorPicture(const QString& assetPath, double logicalSize, qreal dpr, const QString& owner)
{
    static QHash<QString, QPixmap> cache;
    static QSet<QString> missing;
    // The pixel edge rounds up and is never below 1: logicalSize 40 at dpr 1.5 gives 60, so the
    // key is "path@60".
    const int edge = std::max(1, int(std::ceil(logicalSize * dpr)));
    const QString key = assetPath + u'@' + QString::number(edge);
    if (const auto it = cache.constFind(key); it != cache.constEnd())
        return *it;
    if (missing.contains(assetPath))
        return {};
    // Our pictures are PNG. Named and not guessed: guessing loads every image plugin to ask it.
    QImageReader reader(QStringLiteral(":/") + assetPath, "png");
    reader.setAutoDetectImageFormat(false);
    QImage image = reader.read();
    if (image.isNull()) {
        missing.insert(assetPath);
        debugLog(owner + QStringLiteral(".load: missing picture ") + assetPath);
        return {};
    }
    // The picture fits inside edge×edge keeping its aspect ratio, and the ratio set below makes it
    // paint at logicalSize.
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                .scaled(edge, edge, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setDevicePixelRatio(dpr);
    cache.insert(key, pixmap);
    return pixmap;
}

} // namespace keypip
