// Progress repository on a real SQLite file in a temp directory, with 100,000
// session rows spread over the three years before now.
#include "core/app_paths.h"
#include "data/local/app_database.h"
#include "data/repositories/progress_repository.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>

using namespace keypip;

namespace {

// The number of learning_sessions rows that fill writes, spaced evenly across three years.
constexpr int kSessionRows = 100'000;
// Milliseconds in one day (24 × 60 × 60 × 1000).
constexpr qint64 kDayMs = 86'400'000;

// Shared by every benchmark below; main sets it before the runs and resets it before the database
// is closed.
std::shared_ptr<ProgressRepository> g_repo;

// Fills the already opened "bench" database inside one transaction: 100,000 session rows, then 300
// stage rows.
void fill(const AppDatabase& database)
{
    QSqlDatabase db = database.db();
    QSqlQuery q(db);
    // One explicit transaction means SQLite commits once at the COMMIT below instead of once per
    // INSERT.
    q.exec(QStringLiteral("BEGIN"));
    q.prepare(QStringLiteral(
        "INSERT INTO learning_sessions (module, ref_id, started_at, duration_ms, cpm, accuracy) "
        "VALUES (?, ?, ?, ?, ?, ?)"));
    // A fixed seed gives the same durations, cpm and accuracy on every run; started_at still moves
    // with the current time.
    QRandomGenerator rng(42);
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const qint64 span = 3 * 365 * kDayMs;
    const char* modules[] = {"academy", "practice", "adventure"};
    for (int i = 0; i < kSessionRows; ++i) {
        // Logged in time order, as the program appends them.
        const qint64 startedAt = now - span + span * i / kSessionRows + rng.bounded(60'000);
        q.addBindValue(QString::fromLatin1(modules[i % 3]));
        q.addBindValue(QStringLiteral("ref-%1").arg(i % 40));
        q.addBindValue(startedAt);
        // Durations run from 30,000 to 329,999 ms, cpm from 0 to 199, and accuracy from 50 up to
        // but not including 100.
        q.addBindValue(qint64(30'000 + rng.bounded(300'000)));
        q.addBindValue(int(rng.bounded(200)));
        q.addBindValue(50.0 + rng.generateDouble() * 50.0);
        // A failed insert is reported and skipped; the loop goes on.
        if (!q.exec())
            std::fprintf(stderr, "fill: %s\n", qPrintable(q.lastError().text()));
    }
    QSqlQuery stage(db);
    stage.prepare(
        QStringLiteral("INSERT INTO stage_progress (unit_id, stage_index, stars, best_score, best_accuracy, "
                       "completed_at) VALUES (?, ?, ?, ?, ?, ?)"));
    // Builds 30 units (unit-0 to unit-29), each with stage indexes 0 to 9, and cycles stars
    // through 1, 2, 3.
    for (int i = 0; i < 300; ++i) {
        stage.addBindValue(QStringLiteral("unit-%1").arg(i / 10));
        stage.addBindValue(i % 10);
        stage.addBindValue(1 + i % 3);
        stage.addBindValue(100);
        stage.addBindValue(90.0);
        stage.addBindValue(now);
        stage.exec();
    }
    q.exec(QStringLiteral("COMMIT"));
}

// Prints SQLite's plan for sql to stderr. When the statement has a '?', it binds a single value of
// 0.
void explain(const AppDatabase& database, const char* sql)
{
    const QString text = QString::fromLatin1(sql);
    QSqlQuery q = database.run(QStringLiteral("EXPLAIN QUERY PLAN ") + text,
                               text.contains(QLatin1Char('?')) ? QVariantList{qint64(0)} : QVariantList{});
    std::fprintf(stderr, "%s\n", sql);
    // Column 3 of an EXPLAIN QUERY PLAN row is the readable detail text.
    while (q.next())
        std::fprintf(stderr, "    %s\n", qPrintable(q.value(3).toString()));
}

void BM_GetChapters(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(g_repo->getChapters());
}
BENCHMARK(BM_GetChapters)->Unit(benchmark::kMillisecond);

void BM_DailyStats(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(g_repo->dailyStats());
}
BENCHMARK(BM_DailyStats)->Unit(benchmark::kMillisecond);

void BM_TodaySummary(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(g_repo->todaySummary());
}
BENCHMARK(BM_TodaySummary)->Unit(benchmark::kMillisecond);

void BM_RecentSessions(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(g_repo->recentSessions());
}
BENCHMARK(BM_RecentSessions)->Unit(benchmark::kMillisecond);

void BM_ProgressSnapshot(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(g_repo->progressSnapshot());
}
BENCHMARK(BM_ProgressSnapshot)->Unit(benchmark::kMillisecond);

void BM_LogSession(benchmark::State& state)
{
    for (auto _ : state)
        g_repo->logSession(QStringLiteral("practice"), QStringLiteral("p1"), 60'000, 35, 96.5);
}
// Last: every run adds rows that would count as today's in the reads above.
BENCHMARK(BM_LogSession)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Next to the build, on the real disk (not a memory file system).
    QTemporaryDir dir(QCoreApplication::applicationDirPath() + QStringLiteral("/progress-bench-XXXXXX"));
    AppPaths::setOverride(dir.path());
    // Opens the "bench" child's file and fills it before the repository is opened for that same
    // child.
    const std::shared_ptr<AppDatabase> database = AppDatabase::openForChild(QStringLiteral("bench"));
    fill(*database);
    g_repo = ProgressRepository::open(QStringLiteral("bench"));
    // Stops with status 1 before any benchmark runs.
    if (!g_repo->isPersistent()) {
        std::fprintf(stderr, "the benchmark database could not be opened\n");
        return 1;
    }
    // If every insert succeeded, this prints 100,000.
    std::fprintf(stderr, "%d session rows in %s\n", g_repo->progressSnapshot().sessionCount,
                 qPrintable(database->path()));
    explain(*database, "SELECT * FROM learning_sessions WHERE started_at >= ? ORDER BY started_at ASC");
    explain(*database, "SELECT * FROM learning_sessions ORDER BY started_at DESC LIMIT 20");
    // Finds the oldest start among the 20 newest ids, then returns the newest 20 rows at or after
    // that start.
    explain(*database, "SELECT * FROM learning_sessions WHERE started_at >= (SELECT MIN(started_at) FROM "
                       "(SELECT started_at FROM learning_sessions ORDER BY id DESC LIMIT 20)) "
                       "ORDER BY started_at DESC LIMIT 20");
    explain(*database, "SELECT COUNT(*) AS c FROM learning_sessions");

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Teardown order: release the repository, close the database, then clear the path override.
    g_repo.reset();
    AppDatabase::closeForSwitch();
    AppPaths::setOverride(QString());
    return 0;
}
