/*
 * Serves the process-wide time source: the system clock by default, or an installed override while
 * one is set.
 */
#include "domain/clock.h"

namespace keypip {

namespace {
Clock* g_override = nullptr;
}

qint64 Clock::nowMs() const
{
    return QDateTime::currentMSecsSinceEpoch();
}

Clock& Clock::instance()
{
    static Clock systemClock;
    return g_override ? *g_override : systemClock;
}

void Clock::setInstance(Clock* clock)
{
    g_override = clock;
}

} // namespace keypip
