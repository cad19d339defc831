#pragma once

#include <QString>
#include <array>

namespace keypip {

// School stage of a word pack and of a grade.
enum class SchoolLevel { primary, junior, senior };

inline constexpr std::array<SchoolLevel, 3> kSchoolLevels = {SchoolLevel::primary, SchoolLevel::junior,
                                                             SchoolLevel::senior};

// "primary", "junior", "senior".
QString id(SchoolLevel level);
// Exact id match; unknown ids read as primary (as the online catalog expects).
SchoolLevel schoolLevelFromId(const QString& id);
// "小学", "初中", "高中", translated.
QString label(SchoolLevel level);

} // namespace keypip
