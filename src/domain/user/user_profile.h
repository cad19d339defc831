#pragma once

#include "domain/user/age_band.h"
#include "domain/user/json_fields.h"

#include <QString>

namespace keypip {

// The profile view the program reads (nickname and age band of the active
// child, or the guest); also the single-user profile file of earlier versions.
struct UserProfile {
    QString nickname;
    AgeBand ageBand = AgeBand::junior;
    bool isGuest = false;
    bool upgradedFromGuest = false;

    // "游客", junior, a guest.
    static UserProfile guest();

    // Missing or null keys take "学员", junior, false, false; a wrong JSON type throws.
    static UserProfile fromJson(const ordered_json& json);
    ordered_json toJson() const;

    bool operator==(const UserProfile&) const = default;
};

} // namespace keypip
