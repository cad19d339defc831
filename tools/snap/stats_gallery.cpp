// Galleries of the statistics page through the real router and providers, over a
// private app-data dir filled first: "stats-week" (a week of practice ending today),
// "stats-memory" (a database that cannot be opened: note and banner). The empty page
// is the route "/app/stats" itself.
#include "core/app_paths.h"
#include "core/router/app_router.h"
#include "core/router/router.h"
#include "data/local/app_database.h"
#include "data/repositories/progress_repository.h"
#include "domain/clock.h"
#include "snap_registry.h"

#include <QDateTime>
#include <QFile>

using namespace keypip;
using namespace keypip::snap;

namespace {

class FixedClock : public Clock {
public:
    qint64 ms = 0;
    qint64 nowMs() const override { return ms; }
};

struct Logged {
    int daysAgo, hour;
    const char* module;
    const char* refId;
    qint64 durationMs;
    int cpm;
    double accuracy;
};

const Logged kWeek[] = {
    {6, 9, "academy", "ch1:assessment", 40'000, 18, 82},
    {6, 10, "practice", "home_f_only", 48'000, 26, 90},
    {5, 16, "practice", "home_row_fj", 52'000, 30, 93},
    {4, 9, "adventure", "pep_g4_u1:2", 95'000, 41, 95},
    {3, 9, "practice", "home_j_only", 20'000, 24, 74},
    {3, 10, "practice", "home_j_only", 22'000, 28, 81},
    {1, 9, "academy", "ch2:drill", 61'000, 47, 97},
    {1, 10, "academy", "ch2:assessment", 72'000, 52, 99},
    {1, 11, "adventure", "pep_g4_u1:3", 88'000, 55, 100},
    {0, 8, "practice", "ch2_upper", 54'000, 44, 92},
    {0, 9, "adventure", "pep_g4_u2:0", 65'432, 31, 90},
    {0, 10, "practice", "home_row_mvp", 60'000, 58, 97},
};

void logWeek()
{
    FixedClock clock;
    Clock::setInstance(&clock);
    const auto repository = ProgressRepository::open(QStringLiteral("guest"));
    for (const Logged& s : kWeek) {
        const QDate day = QDate::currentDate().addDays(-s.daysAgo);
        // Never in the future: today's rows end before now.
        clock.ms = std::min(QDateTime(day, QTime(s.hour, 0)).toMSecsSinceEpoch(),
                            QDateTime::currentMSecsSinceEpoch() - (12 - s.hour) * 60'000);
        repository->logSession(QString::fromLatin1(s.module), QString::fromLatin1(s.refId), s.durationMs,
                               s.cpm, s.accuracy);
    }
    Clock::setInstance(nullptr);
    AppDatabase::closeForSwitch();
}

QWidget* statsRoute()
{
    Router* router = createAppRouter();
    router->go(QStringLiteral("/app/stats"));
    return router;
}

const bool weekRegistered = SnapRegistry::addWidget(QStringLiteral("stats-week"),
                                                    QStringLiteral("statistics page with a week of practice"),
                                                    [](const SnapRequest&, QWidget*) {
                                                        logWeek();
                                                        return statsRoute();
                                                    });

const bool memoryRegistered = SnapRegistry::addWidget(
    QStringLiteral("stats-memory"), QStringLiteral("statistics page with progress kept only in memory"),
    [](const SnapRequest&, QWidget*) {
        // Not a database: opening it fails and progress falls back to memory.
        QFile file(AppPaths::appDataFile(AppDatabase::fileNameForChild(QStringLiteral("guest"))));
        if (file.open(QIODevice::WriteOnly))
            file.write(QByteArray(4096, 'x'));
        file.close();
        return statsRoute();
    });

} // namespace
