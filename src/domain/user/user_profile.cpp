/*
 * Builds the guest profile and reads and writes the single-user profile JSON. Fields missing or
 * null in the file take defaults, and a value of the wrong type throws through the jsonfields
 * readers.
 */
#include "domain/user/user_profile.h"

#include <QCoreApplication>

namespace keypip {

using namespace jsonfields;

UserProfile UserProfile::guest()
{
    // The nickname is translated when the profile is built, so it follows the language that is
    // loaded at that moment.
    return UserProfile{QCoreApplication::translate("UserProfile", "游客"), AgeBand::junior, true, false};
}

UserProfile UserProfile::fromJson(const ordered_json& json)
{
    requireObject(json, "profile");
    UserProfile profile;
    profile.nickname = stringOr(json, "nickname", QStringLiteral("学员"));
    // An unknown ageBand id does not throw; ageBandFromId turns it into junior.
    profile.ageBand = ageBandFromId(stringOr(json, "ageBand", QStringLiteral("junior")));
    // Only a real JSON boolean is accepted; 0 or "false" throws JsonFieldError.
    profile.isGuest = boolOr(json, "isGuest", false);
    profile.upgradedFromGuest = boolOr(json, "upgradedFromGuest", false);
    return profile;
}

ordered_json UserProfile::toJson() const
{
    // All four keys are always written, so fromJson reads the output back unchanged.
    ordered_json json = ordered_json::object();
    json["nickname"] = nickname.toStdString();
    json["ageBand"] = keypip::id(ageBand).toStdString();
    json["isGuest"] = isGuest;
    json["upgradedFromGuest"] = upgradedFromGuest;
    return json;
}

} // namespace keypip
