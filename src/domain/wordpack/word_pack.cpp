/*
 * Converts WordPackStatus to and from its stored text id, and maps a missing or unknown id to
 * comingSoon.
 */
#include "domain/wordpack/word_pack.h"

namespace keypip {

QString id(WordPackStatus status)
{
    switch (status) {
    case WordPackStatus::available:
        return QStringLiteral("available");
    case WordPackStatus::comingSoon:
        return QStringLiteral("coming_soon");
    case WordPackStatus::beta:
        return QStringLiteral("beta");
    }
    // Reached only for a value outside the enum, which then reads as comingSoon.
    return QStringLiteral("coming_soon");
}

WordPackStatus wordPackStatusFromId(const std::optional<QString>& value)
{
    if (!value)
        return WordPackStatus::comingSoon;
    for (WordPackStatus status :
         {WordPackStatus::available, WordPackStatus::comingSoon, WordPackStatus::beta}) {
        // Matching through id() keeps parsing in step with the written form.
        if (keypip::id(status) == *value)
            return status;
    }
    return WordPackStatus::comingSoon;
}

} // namespace keypip
