#pragma once

#include <QString>
#include <array>

namespace keypip {

// Two zones a hand: ring-finger keys go with the little finger, middle-finger
// keys with the index finger.
enum class FingerZone { pinkyLeft, indexLeft, indexRight, pinkyRight, thumb };

inline constexpr std::array<FingerZone, 5> kFingerZones = {
    FingerZone::pinkyLeft, FingerZone::indexLeft, FingerZone::indexRight,
    FingerZone::pinkyRight, FingerZone::thumb};

// Zone colour as 0xAARRGGBB (domain code stays free of GUI types).
quint32 fingerZoneColorArgb(FingerZone zone);
// Legend label, translated.
QString fingerZoneLabel(FingerZone zone);

FingerZone fingerZoneForKey(const QString& key);
bool isHomeRowAnchor(const QString& key);

} // namespace keypip
