/*
 * Resolves the per-user data and cache directories, redirecting both under one override directory
 * when one is set.
 */
#include "core/app_paths.h"

#include <QDir>
#include <QStandardPaths>

namespace keypip {

namespace {
// Empty means no override; setOverride stores the string as given.
QString g_override;
}

QString AppPaths::appDataDir()
{
    if (!g_override.isEmpty())
        return g_override;
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString AppPaths::cacheDir()
{
    // With an override the cache is its "cache" subdirectory, e.g. /tmp/x gives /tmp/x/cache.
    if (!g_override.isEmpty())
        return QDir(g_override).filePath(QStringLiteral("cache"));
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
}

QString AppPaths::appDataFile(const QString& name)
{
    return QDir(appDataDir()).filePath(name);
}

void AppPaths::setOverride(const QString& dir)
{
    g_override = dir;
}

} // namespace keypip
