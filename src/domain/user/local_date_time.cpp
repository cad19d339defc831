/*
 * Converts between LocalDateTime, QDateTime, epoch milliseconds and ISO-8601 text while keeping
 * microseconds. Text without a zone is taken as local wall-clock time as written. Text with a zone
 * is turned into an instant at millisecond precision, moved to local time, and then given back its
 * sub-millisecond digits. toIsoString writes the fixed form that fromIsoString reads back exactly.
 */
#include "domain/user/local_date_time.h"

#include "domain/clock.h"

#include <QRegularExpression>
#include <QTimeZone>
#include <algorithm>

namespace keypip {

namespace {
constexpr qint64 kMicrosPerSecond = 1'000'000;
constexpr qint64 kMicrosPerDay = 86'400 * kMicrosPerSecond;
} // namespace

LocalDateTime LocalDateTime::fromDateTime(const QDateTime& dateTime)
{
    const QDateTime local = dateTime.toLocalTime();
    // QTime carries only milliseconds, so values built this way always have zero sub-millisecond
    // digits.
    return LocalDateTime(local.date(), qint64(local.time().msecsSinceStartOfDay()) * 1000);
}

LocalDateTime LocalDateTime::fromMsSinceEpoch(qint64 ms)
{
    return fromDateTime(QDateTime::fromMSecsSinceEpoch(ms));
}

LocalDateTime LocalDateTime::now()
{
    // Goes through Clock::instance() rather than the system clock, so it follows whatever clock
    // the process has installed.
    return fromMsSinceEpoch(Clock::instance().nowMs());
}

std::optional<LocalDateTime> LocalDateTime::fromIsoString(const QString& text)
{
    static const QRegularExpression pattern(
        QStringLiteral(R"(^\s*(\d{4})-(\d{2})-(\d{2})(?:[T ](\d{2}):(\d{2})(?::(\d{2})(?:[.,](\d+))?)?)?)"
                       R"(\s*(?:([Zz])|([+-])(\d{2}):?(\d{2})?)?\s*$)"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return std::nullopt;

    // QDate rejects impossible dates such as the 30th of February, which the isValid check below
    // turns into none.
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    const int hour = m.captured(4).isEmpty() ? 0 : m.captured(4).toInt();
    const int minute = m.captured(5).isEmpty() ? 0 : m.captured(5).toInt();
    const int second = m.captured(6).isEmpty() ? 0 : m.captured(6).toInt();
    if (!date.isValid() || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    // Example: ".1234567" keeps "123456", and ".5" is padded to "500000" microseconds; no fraction
    // gives 0.
    const qint64 fraction = m.captured(7).left(6).leftJustified(6, QLatin1Char('0')).toLongLong();
    // Example: 19:05:07.123456 gives (68400 + 300 + 7) * 1000000 + 123456 = 68707123456
    // microseconds.
    const qint64 micros = (qint64(hour) * 3600 + minute * 60 + second) * kMicrosPerSecond + fraction;

    const bool utc = !m.captured(8).isEmpty();
    const bool offset = !m.captured(9).isEmpty();
    if (!utc && !offset)
        return LocalDateTime(date, micros);

    // A zoned text names an instant: move it to local wall-clock time, keeping the sub-millisecond part.
    int offsetSeconds = 0;
    if (offset) {
        const int hours = m.captured(10).toInt();
        // "+08" without minutes means an offset of whole hours.
        const int minutes = m.captured(11).isEmpty() ? 0 : m.captured(11).toInt();
        if (hours > 23 || minutes > 59)
            return std::nullopt;
        // Example: "-05:30" gives -(18000 + 1800) = -19800 seconds.
        offsetSeconds = (hours * 3600 + minutes * 60) * (m.captured(9) == QLatin1String("-") ? -1 : 1);
    }
    // The instant is built at millisecond precision with a fixed offset; the last three
    // microsecond digits are added back below.
    const QDateTime instant(date, QTime::fromMSecsSinceStartOfDay(int(micros / 1000)),
                            QTimeZone(offsetSeconds));
    LocalDateTime local = fromDateTime(instant);
    // Example: 123456 microseconds becomes 123 ms in the QDateTime and gets 456 added after the
    // conversion.
    local.m_microsOfDay += micros % 1000;
    return local;
}

QString LocalDateTime::toIsoString() const
{
    // A default-constructed value writes an empty string.
    if (!isValid())
        return {};
    // Example: 68707123456 microseconds gives 68707 s, which is 19:05:07 with fraction 123456.
    const qint64 seconds = m_microsOfDay / kMicrosPerSecond;
    return QStringLiteral("%1-%2-%3T%4:%5:%6.%7")
        .arg(m_date.year(), 4, 10, QLatin1Char('0'))
        .arg(m_date.month(), 2, 10, QLatin1Char('0'))
        .arg(m_date.day(), 2, 10, QLatin1Char('0'))
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg((seconds / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'))
        .arg(m_microsOfDay % kMicrosPerSecond, 6, 10, QLatin1Char('0'));
}

QDateTime LocalDateTime::toDateTime() const
{
    if (!isValid())
        return {};
    // The constructor accepts any microsOfDay, so the value is clamped into one day before QTime
    // builds it; sub-millisecond digits are dropped.
    const qint64 micros = std::clamp<qint64>(m_microsOfDay, 0, kMicrosPerDay - 1);
    return QDateTime(m_date, QTime::fromMSecsSinceStartOfDay(int(micros / 1000)));
}

} // namespace keypip
