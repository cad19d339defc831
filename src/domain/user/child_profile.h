#pragma once

#include "domain/user/age_band.h"
#include "domain/user/json_fields.h"
#include "domain/user/local_date_time.h"
#include "domain/user/user_profile.h"
#include "domain/wordpack/word_pack.h"

#include <QString>
#include <optional>

namespace keypip {

// The child id that stands for the guest (database file, mistake book, sync).
inline QString guestChildId()
{
    return QStringLiteral("guest");
}

// Child ids name files ("keypip_<id>.db"): only ASCII letters, digits and "_"
// may reach a file name, so nothing read from a file can point outside the directory.
bool isUsableChildId(const QString& id);

struct ChildProfile {
    QString id; // "child_" + creation time in ms
    QString nickname;
    AgeBand ageBand = AgeBand::junior;
    LocalDateTime createdAt;
    QString curriculumId = QStringLiteral("pep");
    int schoolGrade = 4; // 1-12
    QString wordPackId = QStringLiteral("pep_g4");

    // The child's pack: the catalog entry of wordPackId, else the PEP pack of
    // the grade (which throws std::invalid_argument for a grade outside 1-12).
    WordPackCatalogItem wordPack() const;
    UserProfile toUserProfile() const;
    ChildProfile copyWith(std::optional<QString> nickname, std::optional<AgeBand> ageBand) const;

    // Reading rules of the account file; a wrong JSON type or a missing "id" throws.
    static ChildProfile fromJson(const ordered_json& json);
    ordered_json toJson() const;

    // createdAt and curriculumId take no part.
    bool operator==(const ChildProfile& other) const
    {
        return id == other.id && nickname == other.nickname && ageBand == other.ageBand &&
               schoolGrade == other.schoolGrade && wordPackId == other.wordPackId;
    }
};

} // namespace keypip
