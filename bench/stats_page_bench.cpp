// The statistics page over real SQLite files in a temp directory (on the build's
// disk): building it over 100,000 sessions, and a child switch with the page open
// (close the database, save the account, invalidate, reopen the other child's file,
// rebuild the page) with 10,000 sessions per child. Sessions are spread evenly over
// the three years before now, as a child practising daily would leave them.
#include "application/family_providers.h"
#include "application/provider_container.h"
#include "application/providers.h"
#include "core/app_paths.h"
#include "data/local/app_database.h"
#include "data/local/family_account_store.h"
#include "presentation/stats/stats_page.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QImage>
#include <QLayout>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>

using namespace keypip;

namespace {

constexpr qint64 kDayMs = 86'400'000;
const QSize kWindow(960, 640);

QString g_bigChild;     // 100,000 sessions
QStringList g_children; // two children with 10,000 sessions each

void fill(const QString& childId, int sessions, quint32 seed)
{
    const std::shared_ptr<AppDatabase> database = AppDatabase::openForChild(childId);
    QSqlQuery q(database->db());
    q.exec(QStringLiteral("BEGIN"));
    q.prepare(QStringLiteral(
        "INSERT INTO learning_sessions (module, ref_id, started_at, duration_ms, cpm, accuracy) "
        "VALUES (?, ?, ?, ?, ?, ?)"));
    QRandomGenerator rng(seed);
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const qint64 span = 3 * 365 * kDayMs;
    const char* modules[] = {"academy", "practice", "adventure"};
    for (int i = 0; i < sessions; ++i) {
        // Appended in time order, as the program logs them; the last ones end before now.
        q.addBindValue(QString::fromLatin1(modules[i % 3]));
        q.addBindValue(QStringLiteral("ref-%1").arg(i % 40));
        q.addBindValue(now - span + span * i / sessions - rng.bounded(60'000));
        q.addBindValue(qint64(30'000 + rng.bounded(300'000)));
        q.addBindValue(int(rng.bounded(200)));
        q.addBindValue(50.0 + rng.generateDouble() * 50.0);
        if (!q.exec())
            std::fprintf(stderr, "fill: %s\n", qPrintable(q.lastError().text()));
    }
    q.exec(QStringLiteral("COMMIT"));
    AppDatabase::closeForSwitch();
}

// Layouts settle and replaced widgets go, as the next event-loop turn would do.
void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A fresh container each round, so every provider reads the file again.
void BM_BuildStatsPage100k(benchmark::State& state)
{
    FamilyAccountStore::clear();
    AppDatabase::closeForSwitch();
    {
        // The guest reads the big file: make it the guest's.
        QFile::remove(AppPaths::appDataFile(AppDatabase::fileNameForChild(QStringLiteral("guest"))));
        QFile::copy(AppPaths::appDataFile(AppDatabase::fileNameForChild(g_bigChild)),
                    AppPaths::appDataFile(AppDatabase::fileNameForChild(QStringLiteral("guest"))));
    }
    AppDatabase::openForChild(QStringLiteral("guest")); // opened once, as in the running program
    const bool paint = state.range(0) != 0;
    QImage frame(kWindow, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        ProviderContainer container;
        auto page = std::make_unique<StatsPage>(container);
        page->resize(kWindow);
        page->layout()->activate();
        settle();
        if (paint)
            page->render(&frame);
        state.PauseTiming();
        page.reset();
        settle();
        state.ResumeTiming();
    }
    AppDatabase::closeForSwitch();
}
BENCHMARK(BM_BuildStatsPage100k)->Arg(0)->Arg(1)->ArgName("paint")->Unit(benchmark::kMillisecond);

void BM_ChildSwitchWithStatsPage10k(benchmark::State& state)
{
    FamilyAccount account = FamilyAccountStore::createWithChild(AgeBand::junior, QStringLiteral("一号"), 3);
    account = FamilyAccountStore::addChild(account, AgeBand::teen, QStringLiteral("二号"), 8);
    // The children's files are the benchmark's: copy the filled ones under their ids.
    for (int i = 0; i < 2; ++i) {
        const QString target = AppPaths::appDataFile(AppDatabase::fileNameForChild(account.children[i].id));
        QFile::remove(target);
        QFile::copy(AppPaths::appDataFile(AppDatabase::fileNameForChild(g_children[i])), target);
    }
    AppDatabase::closeForSwitch();
    ProviderContainer container;
    StatsPage page(container);
    page.resize(kWindow);
    settle();
    int next = 0;
    for (auto _ : state) {
        QCoro::waitFor(switchActiveChild(container, account.children[next].id));
        settle();
        next = 1 - next;
    }
    state.counters["sessions"] = double(container.read(progressSnapshotProvider).value().sessionCount);
    AppDatabase::closeForSwitch();
}
BENCHMARK(BM_ChildSwitchWithStatsPage10k)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    QTemporaryDir dir(QCoreApplication::applicationDirPath() + QStringLiteral("/stats-bench-XXXXXX"));
    AppPaths::setOverride(dir.path());
    g_bigChild = QStringLiteral("bench_big");
    g_children = {QStringLiteral("bench_a"), QStringLiteral("bench_b")};
    fill(g_bigChild, 100'000, 42);
    fill(g_children[0], 10'000, 7);
    fill(g_children[1], 10'000, 8);

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    AppDatabase::closeForSwitch();
    AppPaths::setOverride(QString());
    return 0;
}
