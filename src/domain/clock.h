#pragma once

#include <QDateTime>
#include <QtGlobal>

namespace keypip {

// The one source of wall-clock time. Every rule that reads the time takes it
// from here so tests can fix the moment (midnight roll-over, cpm, ticks).
class Clock {
public:
    virtual ~Clock() = default;
    virtual qint64 nowMs() const;
    QDateTime nowLocal() const { return QDateTime::fromMSecsSinceEpoch(nowMs()); }

    static Clock& instance();
    // Replaces the process clock (tests); nullptr restores the system clock.
    static void setInstance(Clock* clock);
};

} // namespace keypip
