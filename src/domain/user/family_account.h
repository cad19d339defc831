#pragma once

#include "domain/user/child_profile.h"
#include "domain/user/json_fields.h"
#include "domain/user/local_date_time.h"

#include <QList>
#include <QString>
#include <optional>

namespace keypip {

// A registered family: up to three children, one of them active.
struct FamilyAccount {
    QString accountId;            // "acct_" + creation time in ms
    QList<ChildProfile> children; // creation order
    std::optional<QString> activeChildId;
    QString syncBaseUrl;
    std::optional<LocalDateTime> lastSyncedAt; // last successful upload

    // None without an activeChildId; else the child with that id, or the first
    // child when none matches; none when there are no children.
    std::optional<ChildProfile> activeChild() const;
    bool hasFamily() const { return !children.isEmpty(); }
    // Given arguments replace fields; accountId and syncBaseUrl are kept. Nothing can be cleared.
    FamilyAccount copyWith(std::optional<QList<ChildProfile>> children = {},
                           std::optional<QString> activeChildId = {},
                           std::optional<LocalDateTime> lastSyncedAt = {}) const;

    // Reading rules of family_account.json: missing or null keys take their
    // defaults (syncBaseUrl: defaultSyncBaseUrl); a wrong JSON type throws.
    static FamilyAccount fromJson(const ordered_json& json, const QString& defaultSyncBaseUrl);
    ordered_json toJson() const;

    // syncBaseUrl and lastSyncedAt take no part.
    bool operator==(const FamilyAccount& other) const
    {
        return accountId == other.accountId && children == other.children &&
               activeChildId == other.activeChildId;
    }
};

} // namespace keypip
