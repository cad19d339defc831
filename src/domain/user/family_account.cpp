/*
 * Holds the family's children and which one is active, and reads and writes family_account.json.
 * fromJson parses every child through ChildProfile::fromJson, so one malformed child makes the
 * whole read throw. toJson writes null for absent optional fields, and fromJson reads null back as
 * absent, so an empty activeChildId or lastSyncedAt survives a round trip. copyWith builds a
 * changed copy and leaves the original untouched.
 */
#include "domain/user/family_account.h"

namespace keypip {

using namespace jsonfields;

std::optional<ChildProfile> FamilyAccount::activeChild() const
{
    if (!activeChildId)
        return std::nullopt;
    for (const ChildProfile& child : children) {
        if (child.id == *activeChildId)
            return child;
    }
    // A stale activeChildId, for example one naming a removed child, falls back to the first child
    // rather than to none.
    if (children.isEmpty())
        return std::nullopt;
    return children.first();
}

FamilyAccount FamilyAccount::copyWith(std::optional<QList<ChildProfile>> newChildren,
                                      std::optional<QString> newActiveChildId,
                                      std::optional<LocalDateTime> newLastSyncedAt) const
{
    FamilyAccount copy = *this;
    if (newChildren)
        copy.children = std::move(*newChildren);
    // std::move on the optional keeps it engaged; only the source value is moved from.
    if (newActiveChildId)
        copy.activeChildId = std::move(newActiveChildId);
    if (newLastSyncedAt)
        copy.lastSyncedAt = std::move(newLastSyncedAt);
    return copy;
}

FamilyAccount FamilyAccount::fromJson(const ordered_json& json, const QString& defaultSyncBaseUrl)
{
    requireObject(json, "account");
    FamilyAccount account;
    account.accountId = stringOr(json, "accountId", QString());
    // A missing or null "children" key leaves the list empty; any other non-array value throws.
    if (const ordered_json* children = present(json, "children")) {
        if (!children->is_array())
            throw JsonFieldError("\"children\" must be an array");
        for (const ordered_json& child : *children)
            account.children.append(ChildProfile::fromJson(child));
    }
    // A non-string value throws, while null or a missing key leaves no active child.
    account.activeChildId = optionalString(json, "activeChildId");
    account.syncBaseUrl = stringOr(json, "syncBaseUrl", defaultSyncBaseUrl);
    // Unparseable text leaves lastSyncedAt empty instead of throwing.
    if (const auto text = optionalString(json, "lastSyncedAt"))
        account.lastSyncedAt = LocalDateTime::fromIsoString(*text);
    return account;
}

ordered_json FamilyAccount::toJson() const
{
    ordered_json json = ordered_json::object();
    json["accountId"] = accountId.toStdString();
    ordered_json list = ordered_json::array();
    for (const ChildProfile& child : children)
        list.push_back(child.toJson());
    json["children"] = std::move(list);
    // Null rather than an omitted key, which fromJson treats the same way through present().
    json["activeChildId"] =
        activeChildId ? ordered_json(activeChildId->toStdString()) : ordered_json(nullptr);
    json["syncBaseUrl"] = syncBaseUrl.toStdString();
    json["lastSyncedAt"] =
        lastSyncedAt ? ordered_json(lastSyncedAt->toIsoString().toStdString()) : ordered_json(nullptr);
    return json;
}

} // namespace keypip
