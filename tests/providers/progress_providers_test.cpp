/*
 * Checks that every child-scoped progress provider follows the active child. Switching child
 * reloads all of them from that child's own database file, and an unknown id falls back to the
 * first child without creating a file. An unopenable file falls back to an in-memory store flagged
 * as not persistent, and a failed account save or a storage error stays confined. Progress is
 * written straight into each child's file through ProgressRepository and the database is closed.
 * The providers are then read through a subscription, so switches and invalidations can be
 * observed.
 */
#include "application/family_providers.h"
#include "application/provider_subscription.h"
#include "application/providers.h"
#include "data/local/app_database.h"
#include "data/local/family_account_store.h"
#include "data/local/storage_error.h"
#include "data/storage_test_support.h"

#include <QDir>
#include <QFile>

using namespace keypip;
using keypip::test::FakeClock;

namespace {

// What a page of the active child sees, from every child-scoped provider.
struct ChildView {
    QList<ChapterStatus> chapters;
    int snapshotSessions = 0;
    int snapshotStages = 0;
    int todaySessions = 0;
    int weekSessions = 0;
    int recentCount = 0;
    QMap<int, int> stars;
    bool persistent = false;

    // Defaulted equality lets a whole view be compared in one assertion.
    bool operator==(const ChildView&) const = default;
};

// gtest uses PrintTo to show a ChildView when an assertion fails; it prints counts rather than the
// full lists.
void PrintTo(const ChildView& v, std::ostream* os)
{
    *os << "{chapters " << v.chapters.size() << ", snapshot " << v.snapshotSessions << "/" << v.snapshotStages
        << ", today " << v.todaySessions << ", week " << v.weekSessions << ", recent " << v.recentCount
        << ", stars " << v.stars.size() << ", persistent " << v.persistent << "}";
}

class ProgressProvidersTest : public keypip::test::ProgressStorageTest {
protected:
    FakeClock clock{keypip::test::localMs(2024, 5, 15, 18)};
    ProviderContainer container;
    QObject page;
    ProviderSubscription* subscription = new ProviderSubscription(&page, container);
    int notified = 0;

    void SetUp() override
    {
        ProgressStorageTest::SetUp();
        QObject::connect(subscription, &ProviderSubscription::changed, [this] { ++notified; });
    }

    // Watching through the subscription registers the page as a watcher; an error value fails the
    // expectation and prints the provider name and its message.
    template <typename T> T data(const FutureProvider<T>& provider)
    {
        const AsyncValue<T> v = subscription->watch(provider);
        EXPECT_TRUE(v.hasData()) << provider.name().toStdString() << ": " << v.errorMessage().toStdString();
        return v.value();
    }

    ChildView view()
    {
        ChildView v;
        // Chapter statuses are collected in list order, and the week total sums the session count
        // of each day.
        for (const ChapterProgress& c : data(chapterProgressListProvider))
            v.chapters.append(c.status);
        const ProgressSnapshot snapshot = data(progressSnapshotProvider);
        v.snapshotSessions = snapshot.sessionCount;
        v.snapshotStages = snapshot.stageCount;
        v.todaySessions = data(todaySummaryProvider).sessionCount;
        for (const DailyStat& day : data(dailyStatsProvider))
            v.weekSessions += day.sessionCount;
        v.recentCount = int(data(recentSessionsProvider).size());
        // Stars come from the u1 stages, the same ones record saves into.
        v.stars = data(stageStarsProvider(QStringLiteral("u1")));
        v.persistent = data(progressPersistenceProvider);
        return v;
    }

    // Writes a child's progress straight into its file, outside the providers.
    static void record(const QString& childId, int sessions, bool completeCh1, QMap<int, int> stars)
    {
        const auto repository = ProgressRepository::open(childId);
        // Recording requires a file-backed repository, since the data must survive closing it.
        ASSERT_TRUE(repository->isPersistent());
        for (int i = 0; i < sessions; ++i)
            repository->logSession(QStringLiteral("practice"), QStringLiteral("home_row_fj"), 30'000, 40 + i,
                                   90);
        if (completeCh1)
            repository->completeChapter(QStringLiteral("ch1"), 40, 95);
        else
            repository->updateChapterMetrics(QStringLiteral("ch1"), 30, 80);
        for (auto it = stars.cbegin(); it != stars.cend(); ++it)
            repository->saveStageResult(QStringLiteral("u1"), it.key(), it.value(), 100, 90);
        // Closing the database leaves nothing open, so the providers open the child's file afresh.
        AppDatabase::closeForSwitch();
    }

    // QCoro's waitFor never returns from a task that throws: the error is caught inside.
    struct Outcome {
        std::exception_ptr error;
    };
    static QCoro::Task<Outcome> caught(QCoro::Task<> task)
    {
        try {
            co_await task;
        } catch (...) {
            co_return Outcome{std::current_exception()};
        }
        co_return Outcome{};
    }
    void switchTo(const QString& childId)
    {
        // The coroutine's exception is carried out in an Outcome and rethrown here, on the test's
        // own stack, where EXPECT_THROW can see it.
        if (const Outcome outcome = QCoro::waitFor(caught(switchActiveChild(container, childId)));
            outcome.error)
            std::rethrow_exception(outcome.error);
    }
};

using S = ChapterStatus;

// Child A ("小幼", first) has three sessions, ch1 done, one stage; child B
// ("小青", active) one session, ch1 begun, two stages.
struct TwoChildren {
    FamilyAccount account;
    QString a, b;
    // For A, three sessions and a completed ch1 leave chapter 2 available; for B, a begun ch1
    // leaves the other two locked.
    ChildView viewA{{S::completed, S::available, S::locked}, 3, 1, 3, 3, 3, {{0, 3}}, true};
    ChildView viewB{{S::inProgress, S::locked, S::locked}, 1, 2, 1, 1, 1, {{0, 1}, {1, 2}}, true};
};

TwoChildren makeTwoChildren(FakeClock& clock)
{
    TwoChildren t;
    const FamilyAccount one = FamilyAccountStore::createWithChild(AgeBand::young, QStringLiteral("小幼"), 2);
    // The clock moves between the two creations, so the children are made at different times.
    clock.advance(10);
    t.account = FamilyAccountStore::addChild(one, AgeBand::teen, QStringLiteral("小青"), 10);
    t.a = t.account.children[0].id;
    t.b = t.account.children[1].id;
    return t;
}

} // namespace

TEST_F(ProgressProvidersTest, SwitchingChildReloadsEveryChildScopedValueFromTheOtherFile)
{
    const TwoChildren family = makeTwoChildren(clock);
    record(family.a, 3, true, {{0, 3}});
    record(family.b, 1, false, {{0, 1}, {1, 2}});

    EXPECT_EQ(view(), family.viewB);
    // Kept to show that this repository stops working once B's database is closed.
    const auto repositoryB = data(progressRepositoryProvider);

    // Reading the views watched every provider; the count is reset so only the switch's
    // notifications are counted.
    notified = 0;
    switchTo(family.a);
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(FamilyAccountStore::load()->activeChildId, family.a);
    EXPECT_EQ(view(), family.viewA);
    EXPECT_EQ(AppDatabase::cachedChildId(), family.a);
    // B's database was closed by the switch: the old repository no longer reaches it.
    EXPECT_THROW(repositoryB->todaySummary(), StorageError);

    // A session logged for A shows for A only.
    data(progressRepositoryProvider)
        ->logSession(QStringLiteral("academy"), QStringLiteral("ch1:assessment"), 1000, 50, 100);
    // Only the session providers are reloaded; the new session raises A's today count from 3 to 4
    // and tops the recent list.
    invalidateSessionProviders(container);
    EXPECT_EQ(data(todaySummaryProvider).sessionCount, 4);
    EXPECT_EQ(data(recentSessionsProvider).first().value("ref_id"), "ch1:assessment");

    switchTo(family.b);
    EXPECT_EQ(view(), family.viewB);
    EXPECT_EQ(AppDatabase::cachedChildId(), family.b);
}

TEST_F(ProgressProvidersTest, SwitchingToAnIdNoChildHasShowsTheFirstChild)
{
    const TwoChildren family = makeTwoChildren(clock);
    record(family.a, 3, true, {{0, 3}});
    record(family.b, 1, false, {{0, 1}, {1, 2}});
    EXPECT_EQ(view(), family.viewB);

    // The ids include a path-like one and an empty one; afterwards only the two children's
    // database files may exist.
    const QStringList unknownIds{QStringLiteral("child_404"), QStringLiteral("../escape"), QString()};
    for (const QString& id : unknownIds) {
        SCOPED_TRACE(id.toStdString());
        // Switching back to B first makes each unknown id a real change from a known child.
        switchTo(family.b);
        switchTo(id);
        // Saved as given; the first child is the active one everywhere.
        EXPECT_EQ(FamilyAccountStore::load()->activeChildId, id);
        EXPECT_EQ(subscription->watch(activeChildIdProvider), family.a);
        EXPECT_EQ(view(), family.viewA);
        EXPECT_EQ(AppDatabase::cachedChildId(), family.a);
    }
    // No file was made for any of the unknown ids.
    QStringList expected{AppDatabase::fileNameForChild(family.a), AppDatabase::fileNameForChild(family.b)};
    expected.sort();
    EXPECT_EQ(QDir(dataDir()).entryList({QStringLiteral("keypip_*")}, QDir::Files, QDir::Name), expected);
}

TEST_F(ProgressProvidersTest, InvalidatingForTheSameChildReopensTheOpenDatabaseWithoutClosingIt)
{
    record(QStringLiteral("guest"), 2, false, {});
    const auto before = data(progressRepositoryProvider);
    EXPECT_EQ(data(todaySummaryProvider).sessionCount, 2);

    before->logSession(QStringLiteral("practice"), {}, 1000, 10, 50);
    invalidateChildScopedProviders(container);
    const auto after = data(progressRepositoryProvider);
    // Invalidation builds a new repository object even for the same child, yet the database stays
    // open, so the old object still reads the session it logged.
    EXPECT_NE(after, before);
    EXPECT_EQ(data(todaySummaryProvider).sessionCount, 3);
    EXPECT_EQ(before->todaySummary().sessionCount, 3); // still open
}

TEST_F(ProgressProvidersTest, DatabaseThatCannotBeOpenedFallsBackToMemoryAndSaysSo)
{
    // A file of 4096 'x' bytes is not a database the app can open.
    const QByteArray foreign(4096, 'x');
    writeFile(QStringLiteral("keypip_guest.db"), foreign);

    EXPECT_FALSE(data(progressPersistenceProvider));
    EXPECT_FALSE(data(progressSnapshotProvider).persistent);
    // Chapters are still listed, from the in-memory store.
    EXPECT_EQ(data(chapterProgressListProvider).size(), 3);

    data(progressRepositoryProvider)
        ->logSession(QStringLiteral("practice"), QStringLiteral("home_f_only"), 1000, 30, 100);
    invalidateSessionProviders(container);
    EXPECT_EQ(data(todaySummaryProvider).sessionCount, 1);
    EXPECT_EQ(data(dailyStatsProvider).last().sessionCount, 1);

    // Reloading gives a fresh, empty store; the foreign file is never touched.
    invalidateChildScopedProviders(container);
    EXPECT_FALSE(data(progressPersistenceProvider));
    EXPECT_EQ(data(todaySummaryProvider).sessionCount, 0);
    EXPECT_EQ(readFile(QStringLiteral("keypip_guest.db")), foreign);

    // Once the file can be opened again, the flag follows.
    QFile::remove(dataFile(QStringLiteral("keypip_guest.db")));
    // With the file gone, the reload can create a real database, and the flag change reaches the
    // page.
    notified = 0;
    invalidateChildScopedProviders(container);
    EXPECT_TRUE(data(progressPersistenceProvider));
    EXPECT_GE(notified, 1);
}

TEST_F(ProgressProvidersTest, AFailedSaveLeavesThePreviousChildWithAWorkingRepository)
{
    const TwoChildren family = makeTwoChildren(clock);
    record(family.b, 1, false, {{0, 1}, {1, 2}});
    EXPECT_EQ(view(), family.viewB);

    // The account file turns unreadable and its damaged copy cannot be kept: the save refuses.
    writeFile(QStringLiteral("family_account.json"), "{");
    // The directory occupies the path the damaged copy would take.
    ASSERT_TRUE(QDir(dataDir()).mkdir(QStringLiteral("family_account.json.damaged")));
    EXPECT_THROW(switchTo(family.a), std::runtime_error);

    // The failed switch keeps B active with all its values, and its repository still logs: one
    // recorded session plus this one makes 2.
    EXPECT_EQ(view(), family.viewB);
    data(progressRepositoryProvider)->logSession(QStringLiteral("practice"), {}, 1000, 10, 50);
    invalidateSessionProviders(container);
    EXPECT_EQ(data(todaySummaryProvider).sessionCount, 2);
}

TEST_F(ProgressProvidersTest, AStorageFailureIsTheErrorOfTheProviderThatHitIt)
{
    record(QStringLiteral("guest"), 1, false, {});
    EXPECT_EQ(data(todaySummaryProvider).sessionCount, 1);
    EXPECT_EQ(data(recentSessionsProvider).size(), 1);

    // The handle goes away under the cached repository; only the provider
    // that reloads meets the failure, the others keep their values.
    AppDatabase::closeForSwitch();
    container.invalidate(dailyStatsProvider);
    const AsyncValue<QList<DailyStat>> week = subscription->watch(dailyStatsProvider);
    EXPECT_TRUE(week.hasError());
    EXPECT_FALSE(week.errorMessage().isEmpty());
    EXPECT_EQ(data(todaySummaryProvider).sessionCount, 1);

    // Reloading every child-scoped provider reopens the database, and the week view recovers the
    // one recorded session on its last day.
    invalidateChildScopedProviders(container);
    EXPECT_EQ(data(dailyStatsProvider).last().sessionCount, 1);
}
