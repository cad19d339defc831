/*
 * Maps bundle paths onto Qt resource paths and URLs and reads resource bytes through a per-process
 * cache.
 */
#include "core/asset_bundle.h"

#include <QFile>
#include <QHash>

namespace keypip {

QString AssetBundle::resourcePath(const QString& assetPath)
{
    return QStringLiteral(":/") + assetPath;
}

QString AssetBundle::resourceUrl(const QString& assetPath)
{
    return QStringLiteral("qrc:/") + assetPath;
}

std::optional<QByteArray> AssetBundle::loadBytes(const QString& assetPath)
{
    // Function-local cache keyed by bundle path; entries are never evicted.
    static QHash<QString, QByteArray> cache;
    if (const auto it = cache.constFind(assetPath); it != cache.constEnd())
        return *it;
    QFile file(resourcePath(assetPath));
    // A failed open is not cached, so a missing asset is looked up again on every call.
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    cache.insert(assetPath, bytes);
    return bytes;
}

} // namespace keypip
