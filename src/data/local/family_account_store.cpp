/*
 * Persists the family account as a JSON file and derives each new account value from the one it is
 * given. Every read goes through readAccountFile, which tells a missing file from a damaged one
 * and drops children whose id cannot name a database file. Because save uses the same read, it
 * never silently overwrites children that load skipped. When no account file exists, load turns a
 * non-guest legacy profile into an account and copies the legacy progress database to the new
 * child's file with copyDatabase.
 */
#include "data/local/family_account_store.h"

#include "core/app_paths.h"
#include "core/build_settings.h"
#include "core/debug_log.h"
#include "core/json_file.h"
#include "data/local/user_profile_store.h"
#include "domain/clock.h"
#include "domain/wordpack/pep_cn_catalog.h"

#include <QFile>
#include <algorithm>

namespace keypip {

namespace {

const QString kAccountFile = QStringLiteral("family_account.json");

// Outcome of one read: when account is empty, error says why; skippedChildIds is filled only after
// fromJson succeeded.
struct AccountFileRead {
    std::optional<FamilyAccount> account; // none: missing, damaged or ill-typed
    QString error;
    QStringList skippedChildIds; // children dropped because their id cannot name a file
};

AccountFileRead readAccountFile(const QString& path)
{
    AccountFileRead out;
    const JsonReadResult read = readJsonFile(path);
    // A missing file gets its own message, so the log tells it apart from a read or JSON error.
    if (read.status == JsonReadResult::Status::Missing) {
        out.error = QStringLiteral("file is missing");
        return out;
    }
    if (!read.ok()) {
        out.error = read.error;
        return out;
    }
    try {
        // Ill-typed content throws here and ends in the catch below, which leaves account empty.
        FamilyAccount account = FamilyAccount::fromJson(read.value, BuildSettings::defaultServerBaseUrl());
        QList<ChildProfile> usable;
        for (const ChildProfile& child : account.children) {
            // Unusable ids are removed from the returned account but recorded, so save can tell
            // that the file held more than load returned.
            if (isUsableChildId(child.id))
                usable.append(child);
            else
                out.skippedChildIds.append(child.id);
        }
        account.children = usable;
        out.account = std::move(account);
    } catch (const std::exception& e) {
        out.error = QString::fromUtf8(e.what());
    }
    return out;
}

QString dbFile(const QString& name)
{
    return AppPaths::appDataFile(name);
}

QString childDbFile(const QString& childId)
{
    // Builds the same keypip_<id>.db name as AppDatabase::fileNameForChild, resolved through
    // AppPaths::appDataFile; callers check the id first.
    return dbFile(QStringLiteral("keypip_") + childId + QStringLiteral(".db"));
}

// Copies a SQLite file with the journal files that may still hold committed
// pages. The main file is copied last, so its presence means the copy is whole;
// on failure the partial copies are removed and the source is never touched.
bool copyDatabase(const QString& from, const QString& to, QString* error)
{
    QStringList copiedSidecars;
    auto undo = [&copiedSidecars] {
        for (const QString& path : copiedSidecars)
            QFile::remove(path);
    };
    // The -wal and -journal files are copied first, and a missing one is skipped. QFile::copy does
    // not overwrite, so a file already at a destination name makes the copy fail.
    for (const QString& suffix : {QStringLiteral("-wal"), QStringLiteral("-journal")}) {
        QFile sidecar(from + suffix);
        if (!sidecar.exists())
            continue;
        if (!sidecar.copy(to + suffix)) {
            *error = QStringLiteral("cannot copy %1: %2").arg(from + suffix, sidecar.errorString());
            // Only the sidecars this call created are removed; the source files are left
            // unmodified.
            undo();
            return false;
        }
        copiedSidecars.append(to + suffix);
    }
    QFile source(from);
    // Because the main file is copied last, a target .db appears only once every sidecar is in
    // place.
    if (!source.copy(to)) {
        *error = QStringLiteral("cannot copy %1: %2").arg(from, source.errorString());
        undo();
        return false;
    }
    return true;
}

} // namespace

QString FamilyAccountStore::filePath()
{
    return AppPaths::appDataFile(kAccountFile);
}

std::optional<FamilyAccount> FamilyAccountStore::load()
{
    if (!QFile::exists(filePath()))
        return migrateLegacyProfile();
    const AccountFileRead read = readAccountFile(filePath());
    // An unreadable file answers none rather than throwing, so the caller treats it as
    // unregistered.
    if (!read.account) {
        debugLog(QStringLiteral("FamilyAccountStore.load: ") + read.error);
        return std::nullopt;
    }
    for (const QString& id : read.skippedChildIds)
        debugLog(QStringLiteral("FamilyAccountStore.load: unusable child id skipped: ") + id);
    return read.account;
}

void FamilyAccountStore::save(const FamilyAccount& account)
{
    const QString path = filePath();
    if (QFile::exists(path)) {
        const AccountFileRead existing = readAccountFile(path);
        // Overwriting would lose what load could not return: either an unreadable file or children
        // dropped for their id. The file is kept aside first, and the write is abandoned if that
        // fails.
        if (!existing.account || !existing.skippedChildIds.isEmpty()) {
            if (!keepDamagedCopy(path))
                throw std::runtime_error(
                    "FamilyAccountStore.save: cannot keep the unreadable account file as " +
                    kAccountFile.toStdString() + ".damaged");
            debugLog(QStringLiteral("FamilyAccountStore.save: kept the previous file as ") + kAccountFile +
                     QStringLiteral(".damaged"));
        }
    }
    QString error;
    // The whole account replaces the file; writeJsonFile reports failure through error, which
    // becomes the exception text.
    if (!writeJsonFile(path, account.toJson(), &error))
        throw std::runtime_error(("FamilyAccountStore.save: " + error).toStdString());
}

FamilyAccount FamilyAccountStore::createWithChild(AgeBand ageBand, const QString& nickname, int schoolGrade)
{
    const ChildProfile child = newChild(ageBand, nickname, schoolGrade, {});
    FamilyAccount account;
    account.accountId = newId(QStringLiteral("acct_"));
    account.children = {child};
    account.activeChildId = child.id;
    account.syncBaseUrl = BuildSettings::defaultServerBaseUrl();
    save(account);
    return account;
}

FamilyAccount FamilyAccountStore::addChild(const FamilyAccount& account, AgeBand ageBand,
                                           const QString& nickname, int schoolGrade)
{
    // Checked before anything is created or saved, so the stored file stays unchanged.
    if (account.children.size() >= 3)
        throw FamilyStateError("最多 3 名儿童");
    // Passing the current children lets newChild step past an id already taken in this
    // millisecond.
    const ChildProfile child = newChild(ageBand, nickname, schoolGrade, account.children);
    QList<ChildProfile> children = account.children;
    children.append(child);
    const FamilyAccount updated = account.copyWith(children, child.id);
    save(updated);
    return updated;
}

FamilyAccount FamilyAccountStore::updateChild(const FamilyAccount& account, const ChildProfile& child)
{
    QList<ChildProfile> children = account.children;
    // Every entry with a matching id is replaced. An id that is not in the list leaves the
    // children unchanged, but the account is still saved.
    for (ChildProfile& existing : children) {
        if (existing.id == child.id)
            existing = child;
    }
    const FamilyAccount updated = account.copyWith(children);
    save(updated);
    return updated;
}

FamilyAccount FamilyAccountStore::switchChild(const FamilyAccount& account, const QString& childId)
{
    const FamilyAccount updated = account.copyWith(std::nullopt, childId);
    save(updated);
    return updated;
}

void FamilyAccountStore::migrateGuestDbToChild(const QString& childId)
{
    if (!isUsableChildId(childId)) {
        debugLog(QStringLiteral("migrateGuestDbToChild: refused child id ") + childId);
        return;
    }
    const QString target = childDbFile(childId);
    // keypip_guest.db is tried before keypip.db. Once one copy creates the target, the exists
    // check skips the other source. A failed copy creates no target, so the next source is still
    // tried.
    for (const QString& source :
         {dbFile(QStringLiteral("keypip_guest.db")), dbFile(QStringLiteral("keypip.db"))}) {
        if (!QFile::exists(source) || QFile::exists(target))
            continue;
        QString error;
        if (!copyDatabase(source, target, &error))
            debugLog(QStringLiteral("migrateGuestDbToChild: ") + error);
    }
}

void FamilyAccountStore::clear()
{
    QFile file(filePath());
    // A missing file is not an error. A file that exists but cannot be removed throws before the
    // profile file is touched.
    if (file.exists() && !file.remove())
        throw std::runtime_error(("FamilyAccountStore.clear: " + file.errorString()).toStdString());
    UserProfileStore::clear();
}

QString FamilyAccountStore::newId(const QString& prefix)
{
    // The current clock milliseconds follow the prefix, so "acct_" at 5000 gives "acct_5000"; two
    // calls in the same millisecond return the same id.
    return prefix + QString::number(Clock::instance().nowMs());
}

ChildProfile FamilyAccountStore::newChild(AgeBand ageBand, const QString& nickname, int schoolGrade,
                                          const QList<ChildProfile>& existing)
{
    const WordPackCatalogItem item = PepCnCatalog::resolve(schoolGrade);
    // Two children made in the same millisecond would share a database file: take the next free number.
    qint64 ms = Clock::instance().nowMs();
    auto taken = [&existing](const QString& id) {
        return std::any_of(existing.begin(), existing.end(),
                           [&id](const ChildProfile& c) { return c.id == id; });
    };
    // Example: with child_5000 already present and the clock at 5000, ms advances to 5001, giving
    // child_5001.
    while (taken(QStringLiteral("child_") + QString::number(ms)))
        ++ms;
    ChildProfile child;
    child.id = QStringLiteral("child_") + QString::number(ms);
    child.nickname = nickname;
    child.ageBand = ageBand;
    child.createdAt = LocalDateTime::now();
    child.curriculumId = QStringLiteral("pep");
    child.schoolGrade = schoolGrade;
    child.wordPackId = item.packId;
    return child;
}

std::optional<FamilyAccount> FamilyAccountStore::migrateLegacyProfile()
{
    const UserProfile profile = UserProfileStore::loadOrGuest();
    // A guest has nothing to migrate, so no account is created and load answers none.
    if (profile.isGuest)
        return std::nullopt;
    ChildProfile child;
    child.id = newId(QStringLiteral("child_"));
    child.nickname = profile.nickname;
    child.ageBand = profile.ageBand;
    child.createdAt = LocalDateTime::now();
    child.curriculumId = QStringLiteral("pep");
    // The migrated child is given grade 4 and the pep_g4 pack directly, without going through
    // PepCnCatalog.
    child.schoolGrade = 4;
    child.wordPackId = QStringLiteral("pep_g4");

    FamilyAccount account;
    account.accountId = newId(QStringLiteral("acct_"));
    account.children = {child};
    account.activeChildId = child.id;
    account.syncBaseUrl = BuildSettings::defaultServerBaseUrl();
    // The account is saved before the database copy, so a failing save throws and leaves the
    // legacy database uncopied.
    save(account);
    migrateLegacyDatabase(child.id);
    return account;
}

void FamilyAccountStore::migrateLegacyDatabase(const QString& childId)
{
    if (!isUsableChildId(childId)) {
        debugLog(QStringLiteral("migrate legacy db: refused child id ") + childId);
        return;
    }
    const QString source = dbFile(QStringLiteral("keypip.db"));
    const QString target = childDbFile(childId);
    if (!QFile::exists(source) || QFile::exists(target))
        return;
    QString error;
    if (!copyDatabase(source, target, &error))
        debugLog(QStringLiteral("migrate legacy db: ") + error);
}

} // namespace keypip
