#pragma once

#include "domain/user/family_account.h"

#include <optional>
#include <stdexcept>

namespace keypip {

// A change the account cannot take in its current state (a fourth child: "最多 3 名儿童").
class FamilyStateError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Owner of family_account.json. Keeps nothing in memory: every change takes
// the account value it is given, saves the whole file and returns the new value.
// Write failures throw std::runtime_error; a grade outside 1-12 throws
// std::invalid_argument before anything is saved.
class FamilyAccountStore {
public:
    static QString filePath();

    // The account, or none when not registered. A damaged or ill-typed file is
    // logged and answers none; children whose id cannot name a file are
    // skipped (logged). Without the file, a non-guest legacy profile becomes an
    // account (the save of that migration may throw).
    static std::optional<FamilyAccount> load();
    // Replaces the file. A file that does not load completely is first kept as
    // "family_account.json.damaged"; if that copy fails nothing is written.
    static void save(const FamilyAccount& account);

    static FamilyAccount createWithChild(AgeBand ageBand, const QString& nickname, int schoolGrade);
    // The new child is appended and made active; a fourth child throws FamilyStateError.
    static FamilyAccount addChild(const FamilyAccount& account, AgeBand ageBand, const QString& nickname,
                                  int schoolGrade);
    static FamilyAccount updateChild(const FamilyAccount& account, const ChildProfile& child);
    // The id is not checked against the children (an unknown id makes the first child active).
    static FamilyAccount switchChild(const FamilyAccount& account, const QString& childId);

    // Copies the guest's (or else the legacy) progress database to the child's
    // file when the child has none yet. Never overwrites, never fails the caller.
    static void migrateGuestDbToChild(const QString& childId);
    // Deletes family_account.json and user_profile.json; progress stays on disk.
    static void clear();

private:
    static QString newId(const QString& prefix);
    static ChildProfile newChild(AgeBand ageBand, const QString& nickname, int schoolGrade,
                                 const QList<ChildProfile>& existing);
    static std::optional<FamilyAccount> migrateLegacyProfile();
    static void migrateLegacyDatabase(const QString& childId);
};

} // namespace keypip
