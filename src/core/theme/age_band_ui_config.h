#pragma once

#include "domain/user/age_band.h"

#include <QColor>

namespace keypip {

// Per-band sizing and accent: younger children get larger text and icons, rounder
// cards and warmer accents.
struct AgeBandUiConfig {
    double textScale = 1.0;
    double iconScale = 1.0;
    double cornerRadius = 12; // logical pixels
    QColor accent;
    QColor background;

    // The entry for the band's position (first young, second junior, any later teen)
    // in the table of the style and brightness.
    static AgeBandUiConfig forBand(AgeBand band, bool isDark, bool playful = false);

    bool operator==(const AgeBandUiConfig&) const = default;
};

} // namespace keypip
