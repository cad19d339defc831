#pragma once

#include "domain/stats/daily_stat.h"
#include "domain/stats/session_row.h"
#include "domain/stats/today_summary.h"

#include <QDate>
#include <QDateTime>
#include <QList>

namespace keypip {

// Local midnight starting `day`; on a day whose midnight is skipped by a
// daylight-saving change, the first moment of that day.
QDateTime localDayStart(const QDate& day);

// The start of the oldest of the seven days ending with `today` (what
// dailyStats must read from).
QDateTime weekStart(const QDate& today);

// Seven DailyStat, oldest first, the last for `today`. Each row counts on the
// local calendar day of its started_at; rows outside the seven days are dropped.
QList<DailyStat> buildDailyStats(const QList<SessionRow>& rows, const QDate& today);

// Averages and total time of `rows` (today's sessions).
TodaySummary buildTodaySummary(const QList<SessionRow>& rows);

// "mm:ss" of a total in milliseconds; minutes at least two digits, not capped.
QString formatTotalElapsed(qint64 totalMs);

} // namespace keypip
