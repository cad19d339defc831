#pragma once

#include <QDateTime>

namespace keypip {

// One of the seven bars of the weekly trend.
struct DailyStat {
    QDateTime date; // local midnight that starts the day
    int sessionCount = 0;
    int avgCpm = 0;      // rounded mean, 0 when no session
    int avgAccuracy = 0; // rounded mean percent, 0 when no session

    bool operator==(const DailyStat&) const = default;
};

} // namespace keypip
