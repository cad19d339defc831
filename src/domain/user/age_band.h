#pragma once

#include <QString>
#include <array>

namespace keypip {

// The child's age band, in this order; stored and sent by its id (the value's name).
enum class AgeBand { young, junior, teen };

inline constexpr std::array<AgeBand, 3> kAgeBands = {AgeBand::young, AgeBand::junior, AgeBand::teen};

// "young", "junior", "teen".
QString id(AgeBand band);
// The first band whose id equals `id`; anything else (unknown, empty, other case) is junior.
AgeBand ageBandFromId(const QString& id);
// Picker label: "幼", "少", "青" (translated).
QString label(AgeBand band);
// Age range shown beside the label: "5-8", "9-12", "13-18".
QString ageRange(AgeBand band);

} // namespace keypip
