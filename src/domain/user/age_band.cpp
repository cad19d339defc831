/*
 * Maps each AgeBand to its stored id, a translated picker label and an age-range text. Reading an
 * id back falls back to junior, which is also the fallback id after the switch.
 */
#include "domain/user/age_band.h"

#include <QCoreApplication>

namespace keypip {

QString id(AgeBand band)
{
    switch (band) {
    case AgeBand::young: return QStringLiteral("young");
    case AgeBand::junior: return QStringLiteral("junior");
    case AgeBand::teen: return QStringLiteral("teen");
    }
    // Reached only for a value outside the three enumerators.
    return QStringLiteral("junior");
}

AgeBand ageBandFromId(const QString& value)
{
    for (AgeBand band : kAgeBands) {
        // Exact, case-sensitive comparison in kAgeBands order; "Young" or "" falls through to
        // junior.
        if (id(band) == value)
            return band;
    }
    return AgeBand::junior;
}

QString label(AgeBand band)
{
    switch (band) {
    // The "AgeBand" context is the key translation files use for these labels.
    case AgeBand::young: return QCoreApplication::translate("AgeBand", "幼");
    case AgeBand::junior: return QCoreApplication::translate("AgeBand", "少");
    case AgeBand::teen: return QCoreApplication::translate("AgeBand", "青");
    }
    return {};
}

QString ageRange(AgeBand band)
{
    switch (band) {
    case AgeBand::young: return QStringLiteral("5-8");
    case AgeBand::junior: return QStringLiteral("9-12");
    case AgeBand::teen: return QStringLiteral("13-18");
    }
    return {};
}

} // namespace keypip
