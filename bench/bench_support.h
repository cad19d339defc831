#pragma once

#include <QEventLoop>
#include <QTimer>

namespace keypip::bench {

// Runs the event loop for `ms` (shows, layouts and entrance animations settle).
inline void pump(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace keypip::bench
