#pragma once

#include <QString>

namespace keypip {

// Where the per-user files live: the application-support directory and a
// cache directory (synthesised speech). Tests point both at a temp dir.
class AppPaths {
public:
    static QString appDataDir();
    static QString cacheDir();
    static QString appDataFile(const QString& name);

    // An empty string restores the platform location.
    static void setOverride(const QString& dir);
};

} // namespace keypip
