/*
 * Tests the statistics page in the running app against a progress database seeded through the
 * repository under a fake clock. logWeek writes sessions at chosen past hours, and open builds an
 * AppWindow and routes to /app/stats. The helpers read back from the widget tree the today
 * metrics, the weekly chart's bar geometry and labels, and the numbered session rows. The tests
 * cover an empty history, a seeded week, a live update after a new session, switching children,
 * one section failing alone, the in-memory fallback with its note and banner, and the mistake book
 * button.
 */
#include "application/family_providers.h"
#include "application/providers.h"
#include "core/theme/age_themed_app.h"
#include "data/local/app_database.h"
#include "data/local/family_account_store.h"
#include "data/storage_test_support.h"
#include "presentation/stats/stats_page.h"
#include "presentation/stats/stats_section.h"
#include "presentation/widgets/kit_list_row.h"
#include "presentation/widgets/kit_segmented_button.h"
#include "presentation/widgets/metrics_row.h"
#include "presentation/widgets/persistence_banner.h"
#include "shell/app_window.h"

#include <QFile>
#include <QLabel>
#include <QTest>

using namespace keypip;
using namespace keypip::test;

namespace {

// Sunday 2024-05-19, 18:00 local time.
const qint64 kNow = localMs(2024, 5, 19, 18);

// One session to log: daysAgo counts back from 2024-05-19, hour is the local hour on that day, and
// accuracy is a percentage.
struct Logged {
    int daysAgo;
    int hour;
    const char* module;
    const char* refId; // nullptr: none
    qint64 durationMs;
    int cpm;
    double accuracy;
};

// A week of practice, as the pages log it. Daily averages, Monday first:
// speed 25, 0, 40, 10, 0, 50, 32 and accuracy 85, 0, 95, 60, 0, 100, 94.
const Logged kWeek[] = {
    {8, 9, "practice", "home_row_fj", 30'000, 200, 100}, // before the seven days
    {6, 9, "academy", "ch1:assessment", 40'000, 20, 80}, {6, 10, "practice", "home_f_only", 40'000, 30, 90},
    {4, 9, "adventure", "pep_g4_u1:2", 50'000, 40, 95},  {3, 9, "practice", "home_j_only", 20'000, 10, 60},
    {3, 10, "practice", "home_j_only", 20'000, 10, 60},  {3, 11, "practice", "home_j_only", 20'000, 10, 60},
    {1, 9, "academy", "ch2:drill", 30'000, 50, 100},     {1, 10, "academy", "ch2:drill", 30'000, 50, 100},
    {1, 11, "academy", nullptr, 30'000, 50, 100},        {0, 10, "adventure", "pep_g4_u1:3", 65'432, 31, 90},
    {0, 11, "practice", "home_row_fj", 60'000, 32, 97},
};

// Installs its own ProviderContainer as the global instance for each test and holds the FakeClock
// that logWeek moves and resets to kNow.
class StatsPageTest : public ProgressStorageTest {
protected:
    FakeClock clock{kNow};
    ProviderContainer container;

    void SetUp() override
    {
        ProgressStorageTest::SetUp();
        ProviderContainer::setInstance(&container);
    }
    void TearDown() override
    {
        // The window is destroyed first, while the container is still the installed instance and
        // before the storage fixture's own teardown runs.
        window.reset();
        ProviderContainer::setInstance(nullptr);
        ProgressStorageTest::TearDown();
    }

    // Opens the child's repository directly and requires it to be on disk. Before logging each
    // session it moves the fake clock to that session's day and hour, so stored times match kWeek.
    // It then resets the clock to Sunday 18:00 and closes the database before the app is built. An
    // ASSERT failure here leaves only this helper, not the test.
    void logWeek(const QString& childId)
    {
        const auto repository = ProgressRepository::open(childId);
        ASSERT_TRUE(repository->isPersistent());
        for (const Logged& s : kWeek) {
            const QDate day = QDate(2024, 5, 19).addDays(-s.daysAgo);
            clock.setMs(QDateTime(day, QTime(s.hour, 0)).toMSecsSinceEpoch());
            repository->logSession(QString::fromLatin1(s.module),
                                   s.refId ? std::optional(QString::fromLatin1(s.refId)) : std::nullopt,
                                   s.durationMs, s.cpm, s.accuracy);
        }
        clock.setMs(kNow);
        AppDatabase::closeForSwitch();
    }

    // Builds a fresh window of the given size, replacing any earlier one, routes to /app/stats and
    // returns the page, or null if the route did not produce it.
    StatsPage* open(QSize size = {960, 640})
    {
        window = std::make_unique<AppWindow>(size);
        window->go(QStringLiteral("/app/stats"));
        return page();
    }
    StatsPage* page() const { return window->find<StatsPage>("statsPage"); }
    template <typename T> T* find(const char* name) const
    {
        return window->find<T>(QString::fromLatin1(name));
    }
    StatsSection* section(const char* name) const { return find<StatsSection>(name); }
    WeeklyTrendChart* chart() const { return find<WeeklyTrendChart>("weeklyTrendChart"); }
    QStringList donutValues() const
    {
        const auto* row = find<MetricsRow>("statsTodayMetrics");
        return {row->speed()->value(), row->elapsed()->value(), row->accuracy()->value()};
    }
    // Reads the heights from the chart's computed geometry rather than from painting: one entry
    // per weekday column, Monday first.
    QList<double> barHeights() const
    {
        QList<double> heights;
        for (const TrendColumn& c : chart()->geometry().columns)
            heights.append(c.bar.height());
        return heights;
    }
    // Each label is the column's value text, a slash and the weekday; a day without practice has
    // empty value text, giving for example "/二".
    QStringList chartLabels() const
    {
        QStringList labels;
        for (const TrendColumn& c : chart()->geometry().columns)
            labels.append(c.valueText + u'/' + c.weekday);
        return labels;
    }
    // Collects rows named statsSessionRow0, statsSessionRow1 and so on, stopping at the first
    // missing index, so the count is the unbroken run from 0.
    QList<KitListRow*> sessionRows() const
    {
        QList<KitListRow*> rows;
        for (int i = 0;; ++i) {
            auto* row = window->find<KitListRow>(QStringLiteral("statsSessionRow%1").arg(i));
            if (!row)
                return rows;
            rows.append(row);
        }
    }
    // True only when the banner exists, reports its strip as shown and the strip widget is
    // actually visible.
    bool bannerShown() const
    {
        auto* banner = find<PersistenceBanner>("persistenceBanner");
        return banner && banner->isStripShown() && banner->strip()->isVisible();
    }

    std::unique_ptr<AppWindow> window;
};

// Sizes must match first; each column is then compared within 1e-9 and reported by its index.
void expectBars(const QList<double>& actual, const QList<double>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-9) << "column " << i;
}

} // namespace

TEST_F(StatsPageTest, WithoutPracticeEverySectionSaysSo)
{
    StatsPage* stats = open();
    ASSERT_NE(stats, nullptr);
    EXPECT_EQ(window->router().location(), "/app/stats");

    EXPECT_EQ(section("statsToday")->state(), StatsSection::State::content);
    // With no sessions the speed shows a dash, the time 00:00 and the accuracy 0%.
    EXPECT_EQ(donutValues(), QStringList({"—", "00:00", "0%"}));
    EXPECT_EQ(find<QLabel>("statsTodayCount")->text(), "今天还没有练习记录");

    // Every empty day still draws a bar 4 high, and every label has nothing before the slash.
    expectBars(barHeights(), {4, 4, 4, 4, 4, 4, 4});
    EXPECT_EQ(chartLabels(), QStringList({"/一", "/二", "/三", "/四", "/五", "/六", "/日"}));

    EXPECT_TRUE(sessionRows().isEmpty());
    auto* empty = find<QLabel>("statsSessionsEmpty");
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->isVisible());
    EXPECT_EQ(empty->text(), "暂无记录，去学院、练习或冒险开始吧");

    EXPECT_FALSE(find<QWidget>("statsPersistenceNote")->isVisible());
    EXPECT_FALSE(bannerShown());
}

TEST_F(StatsPageTest, AWeekOfPracticeFillsTodayTheTrendAndTheList)
{
    logWeek(QStringLiteral("guest"));
    open();

    // Today holds two sessions. 65,432 + 60,000 = 125,432 ms shows as 02:05. Speeds 31 and 32
    // average 31.5, shown as 32, and accuracies 90 and 97 average 93.5, shown as 94%. The session
    // eight days back falls before Monday and is left out.
    EXPECT_EQ(donutValues(), QStringList({"32", "02:05", "94%"}));
    EXPECT_EQ(find<QLabel>("statsTodayCount")->text(), "今日共 2 次练习");

    EXPECT_EQ(chart()->metric(), TrendMetric::cpm);
    // Bars scale so the week's highest value gets 72. Here 50 CPM maps to 72, which is 1.44 per
    // CPM, so 25 → 36, 40 → 57.6, 10 → 14.4 and 32 → 46.08. Days without practice keep the floor
    // of 4.
    expectBars(barHeights(), {36, 4, 57.6, 14.4, 4, 72, 46.08});
    EXPECT_EQ(chartLabels(), QStringList({"25/一", "/二", "40/三", "10/四", "/五", "50/六", "32/日"}));

    // "准确" redraws the same days with their accuracy.
    auto* accuracy = find<QAbstractButton>("statsMetricAccuracy");
    QTest::mouseClick(accuracy, Qt::LeftButton);
    EXPECT_EQ(page()->metric(), TrendMetric::accuracy);
    EXPECT_EQ(chart()->metric(), TrendMetric::accuracy);
    // The same rule applied to accuracy: 100% maps to 72, which is 0.72 per point, so 85 → 61.2,
    // 95 → 68.4, 60 → 43.2 and 94 → 67.68.
    expectBars(barHeights(), {61.2, 4, 68.4, 43.2, 4, 72, 67.68});
    EXPECT_EQ(chartLabels(), QStringList({"85/一", "/二", "95/三", "60/四", "/五", "100/六", "94/日"}));
    QTest::mouseClick(find<QAbstractButton>("statsMetricCpm"), Qt::LeftButton);
    EXPECT_EQ(chart()->metric(), TrendMetric::cpm);

    // The ten newest of the twenty provided, newest first.
    const QList<KitListRow*> rows = sessionRows();
    // Twelve sessions are logged. The ten newest run from today 11:00 down to Monday 10:00,
    // dropping Monday 9:00 and the session eight days back.
    ASSERT_EQ(rows.size(), 10);
    EXPECT_EQ(rows[0]->title(), "practice · home_row_fj");
    EXPECT_EQ(rows[0]->accessibleDescription(), "CPM 32 · 准确率 97% · 60s");
    EXPECT_EQ(rows[1]->title(), "adventure · pep_g4_u1:3");
    EXPECT_EQ(rows[1]->accessibleDescription(), "CPM 31 · 准确率 90% · 65s");
    EXPECT_EQ(rows[2]->title(), "academy · "); // no reference id
    EXPECT_EQ(rows[9]->title(), "practice · home_f_only");
    EXPECT_EQ(find<QLabel>("statsSessionsEmpty"), nullptr);
}

TEST_F(StatsPageTest, SessionTextsFollowTheRowsColumns)
{
    struct Case {
        SessionRow row;
        const char* title;
        const char* subtitle;
    };
    // Accuracy is rounded to the nearest whole percent (95.5 → 96, 0.4 → 0), while duration is cut
    // to whole seconds (65,432 ms → 65s, 999 ms → 0s). cpm and duration_ms come both as int and as
    // qint64, and a null ref_id leaves the title ending in the separator.
    const Case cases[] = {
        {{{"module", "practice"},
          {"ref_id", "home_row_fj"},
          {"cpm", qint64(84)},
          {"accuracy", 95.5},
          {"duration_ms", qint64(65'432)}},
         "practice · home_row_fj",
         "CPM 84 · 准确率 96% · 65s"},
        {{{"module", "academy"},
          {"ref_id", QVariant()},
          {"cpm", 0},
          {"accuracy", 0.4},
          {"duration_ms", qint64(999)}},
         "academy · ",
         "CPM 0 · 准确率 0% · 0s"},
        {{{"module", "adventure"},
          {"ref_id", "u1:0"},
          {"cpm", 12},
          {"accuracy", 100.0},
          {"duration_ms", 120'000}},
         "adventure · u1:0",
         "CPM 12 · 准确率 100% · 120s"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StatsPage::sessionTitle(c.row), QString::fromUtf8(c.title));
        EXPECT_EQ(StatsPage::sessionSubtitle(c.row), QString::fromUtf8(c.subtitle));
    }
}

TEST_F(StatsPageTest, ALoggedSessionShowsWithoutReopeningThePage)
{
    open();
    EXPECT_EQ(find<QLabel>("statsTodayCount")->text(), "今天还没有练习记录");

    // Logs through the same repository the app reads from the container, then invalidates only the
    // session providers; the open page must update in place from that.
    const auto repository = container.readFuture(progressRepositoryProvider);
    QCoro::waitFor(repository)
        ->logSession(QStringLiteral("practice"), QStringLiteral("ch2_upper"), 45'000, 60, 92);
    invalidateSessionProviders(container);

    EXPECT_EQ(donutValues(), QStringList({"60", "00:45", "92%"}));
    EXPECT_EQ(find<QLabel>("statsTodayCount")->text(), "今日共 1 次练习");
    // Only Sunday has practice, so its 60 CPM is the week's top and gets the full 72.
    expectBars(barHeights(), {4, 4, 4, 4, 4, 4, 72});
    ASSERT_EQ(sessionRows().size(), 1);
    EXPECT_EQ(sessionRows()[0]->title(), "practice · ch2_upper");
}

TEST_F(StatsPageTest, SwitchingChildShowsTheOtherChildsNumbers)
{
    const FamilyAccount one = FamilyAccountStore::createWithChild(AgeBand::young, QStringLiteral("小幼"), 2);
    const FamilyAccount two = FamilyAccountStore::addChild(one, AgeBand::teen, QStringLiteral("小青"), 10);
    // In the account addChild returns, children[0] is the young child and children[1] the teen
    // one.
    logWeek(two.children[0].id); // the first child practised; the second (active) did not
    open();
    EXPECT_EQ(find<QLabel>("statsTodayCount")->text(), "今天还没有练习记录");
    EXPECT_EQ(window->app->themedApp()->ageBand(), AgeBand::teen); // the look follows the child too

    // Switching to the first child must change both the theme's age band and the page's numbers,
    // while the chart metric stays at cpm.
    QCoro::waitFor(switchActiveChild(container, two.children[0].id));
    QApplication::processEvents();
    EXPECT_EQ(window->app->themedApp()->ageBand(), AgeBand::young);
    EXPECT_EQ(page()->metric(), TrendMetric::cpm);
    EXPECT_EQ(donutValues(), QStringList({"32", "02:05", "94%"}));
    EXPECT_EQ(sessionRows().size(), 10);

    // Switching back to the child without history empties the metrics and the list again.
    QCoro::waitFor(switchActiveChild(container, two.children[1].id));
    EXPECT_EQ(donutValues(), QStringList({"—", "00:00", "0%"}));
    EXPECT_TRUE(sessionRows().isEmpty());
}

TEST_F(StatsPageTest, EachSectionFailsOnItsOwn)
{
    logWeek(QStringLiteral("guest"));
    open();
    ASSERT_EQ(section("statsTrend")->state(), StatsSection::State::content);

    // The database goes away under the page; only the trend reloads and meets it.
    AppDatabase::closeForSwitch();
    // Only the daily stats provider is invalidated, so the today and sessions sections keep what
    // they loaded before the database was closed.
    container.invalidate(dailyStatsProvider);

    EXPECT_EQ(section("statsTrend")->state(), StatsSection::State::error);
    // The text is the load-failure prefix followed by the database's own message, printed in full
    // if the check fails.
    EXPECT_TRUE(section("statsTrend")->errorText().startsWith("加载失败: AppDatabase"))
        << section("statsTrend")->errorText().toStdString();
    EXPECT_TRUE(find<QWidget>("statsTrendError")->isVisible());
    EXPECT_FALSE(chart()->isVisible());
    EXPECT_EQ(section("statsToday")->state(), StatsSection::State::content);
    EXPECT_EQ(donutValues(), QStringList({"32", "02:05", "94%"}));
    EXPECT_EQ(section("statsSessions")->state(), StatsSection::State::content);
    EXPECT_EQ(sessionRows().size(), 10);
    // A failed load is not the in-memory case, so the persistence note stays hidden.
    EXPECT_FALSE(find<QWidget>("statsPersistenceNote")->isVisible());

    // Reloading the child brings the trend back.
    invalidateChildScopedProviders(container);
    // invalidateChildScopedProviders reloads every section of the child, including the trend.
    EXPECT_EQ(section("statsTrend")->state(), StatsSection::State::content);
    EXPECT_TRUE(chart()->isVisible());
}

TEST_F(StatsPageTest, InMemoryProgressShowsTheNoteAndTheBannerOnEveryShellPage)
{
    // A guest database file filled with 4096 'x' bytes is expected to leave progress in memory
    // only, which brings up the note and the banner.
    writeFile(QStringLiteral("keypip_guest.db"), QByteArray(4096, 'x'));
    open();
    auto* note = find<QWidget>("statsPersistenceNote");
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(find<QLabel>("statsPersistenceNoteText")->text(),
              "当前为临时进度模式，历史记录仅在本次运行内有效。");
    EXPECT_TRUE(bannerShown());
    // The strip sits above the page, across the full width.
    auto* banner = find<PersistenceBanner>("persistenceBanner");
    // Both positions are mapped into the app window's coordinates, so they can be compared
    // whatever parent each widget has.
    EXPECT_LT(banner->strip()->mapTo(window->app.get(), QPoint()).y(),
              page()->mapTo(window->app.get(), QPoint()).y());
    EXPECT_EQ(banner->strip()->width(), page()->width());

    // The banner wraps pages across the shell: it must also show on two other tabs and on the
    // error page of an unknown path.
    for (const char* location : {"/app/practice", "/app/academy", "/app/no-such-page"}) {
        window->go(QString::fromLatin1(location));
        EXPECT_TRUE(bannerShown()) << location;
    }

    // Once the file can be opened, the next reload drops note and banner.
    QFile::remove(dataFile(QStringLiteral("keypip_guest.db")));
    window->go(QStringLiteral("/app/stats"));
    // The invalidation is the reload that finds the file gone; the checks follow it directly.
    invalidateChildScopedProviders(container);
    EXPECT_FALSE(find<QWidget>("statsPersistenceNote")->isVisible());
    EXPECT_FALSE(bannerShown());
}

TEST_F(StatsPageTest, TheBookButtonOpensTheMistakeBook)
{
    open();
    // The button carries the book's title as both tooltip and accessible name, and clicking it
    // routes to /app/mistakes.
    auto* button = find<QAbstractButton>("statsMistakesButton");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->toolTip(), "错题本");
    EXPECT_EQ(button->accessibleName(), "错题本");
    QTest::mouseClick(button, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(window->router().location(), "/app/mistakes");
}
