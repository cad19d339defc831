#pragma once

#include <QString>

namespace keypip {

// Today's sessions at a glance.
struct TodaySummary {
    int avgAccuracy = 0;
    int avgCpm = 0;
    QString elapsed = QStringLiteral("00:00"); // total "mm:ss", minutes not capped at 59
    int sessionCount = 0;

    bool operator==(const TodaySummary&) const = default;
};

} // namespace keypip
