/*
 * Defines the provider objects declared in providers.h and two helpers that invalidate groups of
 * them. Every progress reader awaits progressRepositoryProvider through ref.watchFuture, so it
 * depends on the repository and is recomputed after the repository is invalidated or reopened for
 * another child. The helpers wrap their invalidations in one ProviderContainer::Batch, so watchers
 * hear about the whole group at once.
 */
#include "application/providers.h"

#include "application/family_providers.h"

namespace keypip {

// Passes ProviderLifetime::autoDispose, unlike the others here, so the engine exists only while
// something watches it and the next watcher gets a newly made one.
const Provider<std::shared_ptr<TypingEngine>> typingEngineProvider(
    QStringLiteral("typingEngineProvider"), [](Ref&) { return std::make_shared<TypingEngine>(); },
    ProviderLifetime::autoDispose);

// No lifetime argument, so it keeps the container's default lifetime; readers get the repository
// as a pointer to const.
const Provider<std::shared_ptr<const AcademyRepository>>
    academyRepositoryProvider(QStringLiteral("academyRepositoryProvider"),
                              [](Ref&) { return std::make_shared<const AcademyRepository>(); });

const FutureProvider<std::shared_ptr<ProgressRepository>>
    progressRepositoryProvider(QStringLiteral("progressRepositoryProvider"), [](Ref& ref) {
        // ref.watch records activeChildIdProvider as a dependency, so a new child id re-runs this
        // builder and opens that child's repository.
        return ProgressRepository::open(ref.watch(activeChildIdProvider));
    });

const FutureProvider<QList<ChapterProgress>> chapterProgressListProvider(
    QStringLiteral("chapterProgressListProvider"), [](Ref& ref) -> QCoro::Task<QList<ChapterProgress>> {
        // Awaiting through watchFuture, not a plain read, makes this reader a dependent of the
        // repository provider, so it reloads with it; the other readers below follow the same
        // pattern.
        const auto repository = co_await ref.watchFuture(progressRepositoryProvider);
        co_return repository->getChapters();
    });

const FutureProvider<ProgressSnapshot>
    progressSnapshotProvider(QStringLiteral("progressSnapshotProvider"),
                             [](Ref& ref) -> QCoro::Task<ProgressSnapshot> {
                                 const auto repository = co_await ref.watchFuture(progressRepositoryProvider);
                                 co_return repository->progressSnapshot();
                             });

const FutureProvider<QList<DailyStat>>
    dailyStatsProvider(QStringLiteral("dailyStatsProvider"), [](Ref& ref) -> QCoro::Task<QList<DailyStat>> {
        const auto repository = co_await ref.watchFuture(progressRepositoryProvider);
        co_return repository->dailyStats();
    });

const FutureProvider<TodaySummary>
    todaySummaryProvider(QStringLiteral("todaySummaryProvider"), [](Ref& ref) -> QCoro::Task<TodaySummary> {
        const auto repository = co_await ref.watchFuture(progressRepositoryProvider);
        co_return repository->todaySummary();
    });

const FutureProvider<QList<SessionRow>>
    recentSessionsProvider(QStringLiteral("recentSessionsProvider"),
                           [](Ref& ref) -> QCoro::Task<QList<SessionRow>> {
                               const auto repository = co_await ref.watchFuture(progressRepositoryProvider);
                               co_return repository->recentSessions();
                           });

const FutureProvider<bool> progressPersistenceProvider(QStringLiteral("progressPersistenceProvider"),
                                                       [](Ref& ref) -> QCoro::Task<bool> {
                                                           const auto repository = co_await ref.watchFuture(
                                                               progressRepositoryProvider);
                                                           co_return repository->isPersistent();
                                                       });

const FutureProviderFamily<QMap<int, int>, QString>
    stageStarsProvider(QStringLiteral("stageStarsProvider"),
                       [](Ref& ref, const QString& unitId) -> QCoro::Task<QMap<int, int>> {
                           const QString unit = unitId; // kept in the frame across the await
                           // Every stageStarsProvider(unitId) instance watches the same
                           // repository, so all units reload together when it changes.
                           const auto repository = co_await ref.watchFuture(progressRepositoryProvider);
                           co_return repository->getStageStars(unit);
                       });

void invalidateProgressProviders(ProviderContainer& container)
{
    // The batch lets watchers see one combined change instead of one per invalidate call.
    ProviderContainer::Batch batch(container);
    // The repository goes first; the readers after it are invalidated explicitly as well as
    // through their dependency on it.
    container.invalidate(progressRepositoryProvider);
    container.invalidate(chapterProgressListProvider);
    container.invalidate(progressSnapshotProvider);
    container.invalidate(recentSessionsProvider);
    container.invalidate(todaySummaryProvider);
    container.invalidate(dailyStatsProvider);
    // syncStatusProvider and mistakeWordsProvider join here, in this order, with their modules.
}

void invalidateSessionProviders(ProviderContainer& container)
{
    ProviderContainer::Batch batch(container);
    // The repository itself stays open here; only the three session-derived values are reloaded.
    container.invalidate(todaySummaryProvider);
    container.invalidate(dailyStatsProvider);
    container.invalidate(recentSessionsProvider);
}

} // namespace keypip
