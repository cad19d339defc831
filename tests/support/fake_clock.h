#pragma once

#include "domain/clock.h"

namespace keypip::test {

// A clock that moves only when told. Installing it makes it the process clock
// until it goes out of scope.
class FakeClock : public Clock {
public:
    explicit FakeClock(qint64 ms = 1'700'000'000'000, bool install = true) : m_ms(ms), m_installed(install)
    {
        if (install)
            Clock::setInstance(this);
    }
    ~FakeClock() override
    {
        if (m_installed)
            Clock::setInstance(nullptr);
    }
    qint64 nowMs() const override { return m_ms; }
    void setMs(qint64 ms) { m_ms = ms; }
    void advance(qint64 ms) { m_ms += ms; }
    void setLocal(const QDateTime& t) { m_ms = t.toMSecsSinceEpoch(); }

private:
    qint64 m_ms;
    bool m_installed;
};

} // namespace keypip::test
