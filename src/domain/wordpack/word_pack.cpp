#include "domain/wordpack/word_pack.h"

namespace keypip {

QString wordPackStatusId(WordPackStatus status)
{
    switch (status) {
    case WordPackStatus::available: return QStringLiteral("available");
    case WordPackStatus::comingSoon: return QStringLiteral("coming_soon");
    case WordPackStatus::beta: return QStringLiteral("beta");
    }
    return QStringLiteral("coming_soon");
}

WordPackStatus wordPackStatusFromId(const std::optional<QString>& id)
{
    if (!id)
        return WordPackStatus::comingSoon;
    for (WordPackStatus status : {WordPackStatus::available, WordPackStatus::comingSoon, WordPackStatus::beta}) {
        if (wordPackStatusId(status) == *id)
            return status;
    }
    return WordPackStatus::comingSoon;
}

} // namespace keypip
