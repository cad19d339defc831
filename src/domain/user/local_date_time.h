#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

namespace keypip {

// A wall-clock local date and time with microseconds, as the account file
// writes it (ISO-8601 without zone suffix). QDateTime keeps milliseconds only,
// so the extra digits of a read value would otherwise be lost on the next save.
class LocalDateTime {
public:
    LocalDateTime() = default; // invalid
    LocalDateTime(QDate date, qint64 microsOfDay) : m_date(date), m_microsOfDay(microsOfDay) {}

    static LocalDateTime fromDateTime(const QDateTime& dateTime);
    static LocalDateTime fromMsSinceEpoch(qint64 ms);
    // Now on the process clock.
    static LocalDateTime now();

    // Accepts "YYYY-MM-DD", optionally followed by "T" or " " and "HH:MM[:SS[.fraction]]"
    // and a zone ("Z", "+08:00", "+0800"); a zoned text is converted to local time.
    // Digits past the sixth of the fraction are ignored. Out-of-range fields give none.
    static std::optional<LocalDateTime> fromIsoString(const QString& text);
    // "2026-03-01T19:05:07.123456": always six fraction digits, no zone.
    QString toIsoString() const;

    bool isValid() const { return m_date.isValid(); }
    QDate date() const { return m_date; }
    qint64 microsOfDay() const { return m_microsOfDay; }
    // Local date-time at millisecond precision.
    QDateTime toDateTime() const;
    qint64 toMsSinceEpoch() const { return toDateTime().toMSecsSinceEpoch(); }

    bool operator==(const LocalDateTime& other) const
    {
        return m_date == other.m_date && m_microsOfDay == other.m_microsOfDay;
    }
    bool operator<(const LocalDateTime& other) const
    {
        return m_date != other.m_date ? m_date < other.m_date : m_microsOfDay < other.m_microsOfDay;
    }

private:
    QDate m_date;
    qint64 m_microsOfDay = 0;
};

} // namespace keypip
