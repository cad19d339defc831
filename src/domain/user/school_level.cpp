/*
 * Maps each SchoolLevel to its stored id and a translated label. Reading an id back is an exact
 * comparison over kSchoolLevels that falls back to primary, which is also the fallback id after
 * the switch.
 */
#include "domain/user/school_level.h"

#include <QCoreApplication>

namespace keypip {

QString id(SchoolLevel level)
{
    switch (level) {
    case SchoolLevel::primary:
        return QStringLiteral("primary");
    case SchoolLevel::junior:
        return QStringLiteral("junior");
    case SchoolLevel::senior:
        return QStringLiteral("senior");
    }
    // Reached only for a value outside the three enumerators.
    return QStringLiteral("primary");
}

SchoolLevel schoolLevelFromId(const QString& value)
{
    for (SchoolLevel level : kSchoolLevels) {
        // Case-sensitive; "Junior" or "" reads as primary.
        if (keypip::id(level) == value)
            return level;
    }
    return SchoolLevel::primary;
}

QString label(SchoolLevel level)
{
    switch (level) {
    case SchoolLevel::primary:
        // The "SchoolLevel" context is the key translation files use for these labels.
        return QCoreApplication::translate("SchoolLevel", "小学");
    case SchoolLevel::junior:
        return QCoreApplication::translate("SchoolLevel", "初中");
    case SchoolLevel::senior:
        return QCoreApplication::translate("SchoolLevel", "高中");
    }
    // An empty label is returned only for a value outside the enumerators.
    return {};
}

} // namespace keypip
