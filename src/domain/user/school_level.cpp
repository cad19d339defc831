#include "domain/user/school_level.h"

#include <QCoreApplication>

namespace keypip {

QString schoolLevelId(SchoolLevel level)
{
    switch (level) {
    case SchoolLevel::primary: return QStringLiteral("primary");
    case SchoolLevel::junior: return QStringLiteral("junior");
    case SchoolLevel::senior: return QStringLiteral("senior");
    }
    return QStringLiteral("primary");
}

SchoolLevel schoolLevelFromId(const QString& id)
{
    for (SchoolLevel level : kSchoolLevels) {
        if (schoolLevelId(level) == id)
            return level;
    }
    return SchoolLevel::primary;
}

QString schoolLevelLabel(SchoolLevel level)
{
    switch (level) {
    case SchoolLevel::primary: return QCoreApplication::translate("SchoolLevel", "小学");
    case SchoolLevel::junior: return QCoreApplication::translate("SchoolLevel", "初中");
    case SchoolLevel::senior: return QCoreApplication::translate("SchoolLevel", "高中");
    }
    return {};
}

} // namespace keypip
