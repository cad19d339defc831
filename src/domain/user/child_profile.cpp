/*
 * Checks child ids before they name files, and reads and writes a child's record in the account
 * file. wordPack() resolves the child's pack through the registry first and then falls back to the
 * PEP catalog by grade. fromJson takes the defaults for missing or null fields and relies on the
 * jsonfields readers to throw on a wrong type.
 */
#include "domain/user/child_profile.h"

#include "domain/wordpack/pep_cn_catalog.h"
#include "domain/wordpack/wordpack_registry.h"

namespace keypip {

using namespace jsonfields;

bool isUsableChildId(const QString& id)
{
    if (id.isEmpty())
        return false;
    // Each UTF-16 unit must be ASCII letter, digit or "_": "child_123" passes, while "../x" fails
    // at "." and a non-ASCII nickname-like id fails too.
    for (QChar c : id) {
        const char16_t u = c.unicode();
        const bool ok =
            (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_';
        if (!ok)
            return false;
    }
    return true;
}

WordPackCatalogItem ChildProfile::wordPack() const
{
    // A wordPackId unknown to the registry does not throw here; the grade decides the pack
    // instead.
    if (auto item = WordpackRegistry::findByPackId(wordPackId))
        return *item;
    return PepCnCatalog::resolve(schoolGrade);
}

UserProfile ChildProfile::toUserProfile() const
{
    // A child profile is never a guest nor upgraded from one.
    return UserProfile{nickname, ageBand, false, false};
}

ChildProfile ChildProfile::copyWith(std::optional<QString> newNickname,
                                    std::optional<AgeBand> newAgeBand) const
{
    ChildProfile copy = *this;
    if (newNickname)
        copy.nickname = *newNickname;
    if (newAgeBand)
        copy.ageBand = *newAgeBand;
    return copy;
}

ChildProfile ChildProfile::fromJson(const ordered_json& json)
{
    requireObject(json, "child");
    ChildProfile child;
    // The id is the only required field; missing, null or non-string throws JsonFieldError.
    child.id = requiredString(json, "id");
    child.nickname = stringOr(json, "nickname", QStringLiteral("学员"));
    child.ageBand = ageBandFromId(stringOr(json, "ageBand", QStringLiteral("junior")));
    const auto createdAt = optionalString(json, "createdAt");
    const auto parsed = createdAt ? LocalDateTime::fromIsoString(*createdAt) : std::nullopt;
    // A missing or unparseable createdAt becomes the current time, so such a file gets a new
    // timestamp on every read.
    child.createdAt = parsed ? *parsed : LocalDateTime::now();
    child.curriculumId = stringOr(json, "curriculumId", QStringLiteral("pep"));
    // Any int is accepted here; a grade outside 1-12 only matters if wordPack() has to fall back
    // to the grade.
    child.schoolGrade = intOr(json, "schoolGrade", 4);
    child.wordPackId = stringOr(json, "wordPackId", QStringLiteral("pep_g4"));
    return child;
}

ordered_json ChildProfile::toJson() const
{
    ordered_json json = ordered_json::object();
    json["id"] = id.toStdString();
    json["nickname"] = nickname.toStdString();
    // Qualified because the member id hides the free function keypip::id.
    json["ageBand"] = keypip::id(ageBand).toStdString();
    json["createdAt"] = createdAt.toIsoString().toStdString();
    json["curriculumId"] = curriculumId.toStdString();
    json["schoolGrade"] = schoolGrade;
    json["wordPackId"] = wordPackId.toStdString();
    return json;
}

} // namespace keypip
