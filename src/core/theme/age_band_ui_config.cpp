/*
 * Maps an age band, brightness and visual style to fixed sizes and colours taken from a constant
 * table by three indices, returned as an AgeBandUiConfig.
 */
#include "core/theme/age_band_ui_config.h"

#include <algorithm>

namespace keypip {

namespace {

struct Entry {
    double textScale, iconScale, cornerRadius;
    QRgb accent, background;
};

// [playful][dark][band position]
constexpr Entry kTable[2][2][3] = {
    {
        // standard light
        {{1.15, 1.2, 16, 0xF59E0B, 0xFFF7ED},
         {1.0, 1.0, 12, 0x16A34A, 0xF1F5F9},
         {0.95, 0.95, 8, 0x0284C7, 0xE2E8F0}},
        // standard dark
        {{1.15, 1.2, 16, 0xFBBF24, 0x1E293B},
         {1.0, 1.0, 12, 0x4ADE80, 0x1A1F2E},
         {0.95, 0.95, 8, 0x38BDF8, 0x0F172A}},
    },
    {
        // playful light
        {{1.15, 1.25, 20, 0xF59E0B, 0xFFF7ED},
         {1.05, 1.1, 16, 0x22C55E, 0xFFF9F0},
         {1.0, 1.0, 12, 0x0EA5E9, 0xF0F9FF}},
        // playful dark
        {{1.15, 1.25, 20, 0xFBBF24, 0x241C2E},
         {1.05, 1.1, 16, 0x34D399, 0x1A1520},
         {1.0, 1.0, 12, 0x38BDF8, 0x15121C}},
    },
};

} // namespace

AgeBandUiConfig AgeBandUiConfig::forBand(AgeBand band, bool isDark, bool playful)
{
    // The band's integer value is clamped to 0..2, so any band past the third uses the last column
    // and a negative one uses the first.
    const int position = std::clamp(static_cast<int>(band), 0, 2);
    // Style picks the outer index and brightness the middle one.
    const Entry& e = kTable[playful ? 1 : 0][isDark ? 1 : 0][position];
    return {e.textScale, e.iconScale, e.cornerRadius, QColor::fromRgb(e.accent),
            QColor::fromRgb(e.background)};
}

} // namespace keypip
