/*
 * Derives the figures a typing screen shows from the raw counts in TypingMetrics: speed from
 * correct characters over elapsed time, and accuracy from wrong keystrokes over all keystrokes.
 * Two free helpers format a duration as minutes and seconds and round a percentage for display.
 */
#include "domain/typing/typing_metrics.h"

#include <cmath>

namespace keypip {

int TypingMetrics::cpm() const
{
    // A zero or negative elapsed time would divide by zero or give a negative speed, so both give
    // 0.
    if (elapsedMs <= 0 || correctCount == 0)
        return 0;
    // Example: 50 correct in 25000 ms gives 50 * 60000 / 25000 = 120; std::round sends halves away
    // from zero.
    return int(std::round(double(correctCount) * 60000.0 / double(elapsedMs)));
}

double TypingMetrics::accuracy() const
{
    if (totalKeystrokes == 0)
        return 100.0;
    // Example: 20 keystrokes with 3 wrong gives 17 / 20 * 100 = 85.0.
    return double(totalKeystrokes - wrongCount) / double(totalKeystrokes) * 100.0;
}

QString TypingMetrics::formattedElapsed() const
{
    return formatMinutesSeconds(elapsedMs);
}

QString formatMinutesSeconds(qint64 ms)
{
    // Whole seconds are truncated, so 125999 ms gives 125 s and "02:05".
    const qint64 s = ms > 0 ? ms / 1000 : 0;
    return QStringLiteral("%1:%2")
        .arg(s / 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

int roundPercent(double value)
{
    return int(std::round(value));
}

} // namespace keypip
