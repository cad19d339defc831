#pragma once

#include <QString>
#include <array>

namespace keypip {

// The child's age group; it sizes the UI and sets the academy pass mark.
// Stored by its id.
enum class AgeBand { young, junior, teen };

inline constexpr std::array<AgeBand, 3> kAgeBands = {AgeBand::young, AgeBand::junior, AgeBand::teen};

// "young", "junior", "teen".
QString ageBandId(AgeBand band);
// Exact (case-sensitive) id match; anything else, empty included, is junior.
AgeBand ageBandFromId(const QString& id);
// Picker label ("幼", "少", "青"), translated.
QString ageBandLabel(AgeBand band);
// Age range shown beside the label ("5-8", "9-12", "13-18").
QString ageBandAges(AgeBand band);

} // namespace keypip
