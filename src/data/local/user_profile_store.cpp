/*
 * Finds, reads and deletes the single-user profile JSON file in the app data folder. Reading never
 * throws: a missing file, bad JSON or a profile that fails to parse all give the guest profile.
 */
#include "data/local/user_profile_store.h"

#include "core/app_paths.h"
#include "core/json_file.h"

#include <QFile>

namespace keypip {

QString UserProfileStore::filePath()
{
    return AppPaths::appDataFile(QStringLiteral("user_profile.json"));
}

UserProfile UserProfileStore::loadOrGuest()
{
    const JsonReadResult read = readJsonFile(filePath());
    if (!read.ok())
        return UserProfile::guest();
    // fromJson may throw on a well-formed file with wrong content; any std::exception falls back
    // to the guest too.
    try {
        return UserProfile::fromJson(read.value);
    } catch (const std::exception&) {
        return UserProfile::guest();
    }
}

void UserProfileStore::clear()
{
    QFile file(filePath());
    // A missing file counts as cleared, so calling clear twice does not throw.
    if (file.exists() && !file.remove())
        throw std::runtime_error(("UserProfileStore.clear: " + file.errorString()).toStdString());
}

} // namespace keypip
