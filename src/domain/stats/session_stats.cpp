#include "domain/stats/session_stats.h"

#include "domain/typing/typing_metrics.h"

#include <cmath>

namespace keypip {

namespace {

// Halves away from zero, as every shown average.
int roundedMean(double sum, qsizetype n)
{
    return n == 0 ? 0 : int(std::round(sum / double(n)));
}

struct Sums {
    qsizetype n = 0;
    double cpm = 0;
    double accuracy = 0;
    qint64 durationMs = 0;

    void add(const SessionRow& row)
    {
        ++n;
        cpm += row.value(QLatin1String(session_column::cpm)).toDouble();
        accuracy += row.value(QLatin1String(session_column::accuracy)).toDouble();
        durationMs += row.value(QLatin1String(session_column::durationMs)).toLongLong();
    }
};

} // namespace

QDateTime localDayStart(const QDate& day)
{
    return day.startOfDay();
}

QDateTime weekStart(const QDate& today)
{
    return localDayStart(today.addDays(-6));
}

QList<DailyStat> buildDailyStats(const QList<SessionRow>& rows, const QDate& today)
{
    // Keys step back by calendar days, so a day of 23 or 25 hours (daylight
    // saving) still gets its own key and all its sessions. A row belongs to
    // the day whose local start it follows and whose successor's it precedes,
    // which is its local calendar date.
    const QDate first = today.addDays(-6);
    QDateTime keys[7];
    qint64 bounds[8];
    for (int i = 0; i < 8; ++i) {
        const QDateTime start = localDayStart(first.addDays(i));
        bounds[i] = start.toMSecsSinceEpoch();
        if (i < 7)
            keys[i] = start;
    }
    Sums sums[7];
    for (const SessionRow& row : rows) {
        const qint64 startedAt = row.value(QLatin1String(session_column::startedAt)).toLongLong();
        if (startedAt < bounds[0] || startedAt >= bounds[7])
            continue;
        int i = 0;
        while (startedAt >= bounds[i + 1])
            ++i;
        sums[i].add(row);
    }
    QList<DailyStat> stats;
    stats.reserve(7);
    for (int i = 0; i < 7; ++i) {
        const Sums& s = sums[i];
        stats.append(DailyStat{keys[i], int(s.n), roundedMean(s.cpm, s.n), roundedMean(s.accuracy, s.n)});
    }
    return stats;
}

TodaySummary buildTodaySummary(const QList<SessionRow>& rows)
{
    if (rows.isEmpty())
        return TodaySummary{};
    Sums s;
    for (const SessionRow& row : rows)
        s.add(row);
    return TodaySummary{roundedMean(s.accuracy, s.n), roundedMean(s.cpm, s.n),
                        formatTotalElapsed(s.durationMs), int(s.n)};
}

QString formatTotalElapsed(qint64 totalMs)
{
    return formatMinutesSeconds(totalMs);
}

} // namespace keypip
