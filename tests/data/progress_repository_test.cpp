/*
 * Runs the progress repository's rules against both backends: the per-child SQLite file from open
 * and the store from inMemory. The parameterized fixture covers the rules they share: the chapter
 * life cycle, last-result-wins stages, session logging and ordering, the recent list, today's
 * summary, seven-day stats and the snapshot. The plain fixture then covers what only the file
 * does: unknown or missing chapter rows, stored stage details, start-time ordering, errors after
 * the file is closed, and local midnights across daylight-saving changes. The last tests cover
 * cloud export and import, where the newer chapter row wins, the cloud wins ties, and the memory
 * backend exports nothing and ignores imports. Time comes from a FakeClock the tests move.
 */
#include "data/local/storage_error.h"
#include "data/repositories/progress_repository.h"
#include "storage_test_support.h"

#include <QRandomGenerator>

#include <limits>

using namespace keypip;
using namespace keypip::test;

namespace {

// The same rules hold over the SQLite file and over the in-memory store.
class ProgressRulesTest : public ProgressStorageTest, public ::testing::WithParamInterface<bool> {
protected:
    // GetParam() true opens the SQLite file for "guest" and false uses the memory backend; the
    // assertion confirms which one was built.
    void SetUp() override
    {
        ProgressStorageTest::SetUp();
        repo =
            GetParam() ? ProgressRepository::open(QStringLiteral("guest")) : ProgressRepository::inMemory();
        ASSERT_EQ(repo->isPersistent(), GetParam());
    }
    // The repository is released before the base fixture's own teardown runs.
    void TearDown() override
    {
        repo.reset();
        ProgressStorageTest::TearDown();
    }

    // Formats a chapter as "id status accuracy cpm", with "-" for an absent best value and "none"
    // for an unknown id; for example, 97.5 and 40 give "ch1 inProgress 97.5 40".
    QString chapterLine(const QString& id) const
    {
        const std::optional<ChapterProgress> c = repo->getChapter(id);
        if (!c)
            return QStringLiteral("none");
        return QStringLiteral("%1 %2 %3 %4")
            .arg(c->chapterId, keypip::id(c->status),
                 c->bestAccuracy ? QString::number(*c->bestAccuracy) : QStringLiteral("-"),
                 c->bestCpm ? QString::number(*c->bestCpm) : QStringLiteral("-"));
    }

    // Member initializers run before SetUp, so the clock already holds 15:00 local time when the
    // repository is opened.
    FakeClock clock{localMs(2026, 3, 10, 15)};
    std::shared_ptr<ProgressRepository> repo;
};

std::string backendName(const ::testing::TestParamInfo<bool>& info)
{
    return info.param ? "Sqlite" : "Memory";
}

} // namespace

// Bool() yields false and true, so every TEST_P runs once per backend, named Memory and Sqlite.
INSTANTIATE_TEST_SUITE_P(Backends, ProgressRulesTest, ::testing::Bool(), backendName);

// Updates keep the best of each value and mark the chapter inProgress. Completing a chapter
// overwrites its values with the run's values, even lower ones, and unlocks the next chapter. An
// update after completion moves the chapter back to inProgress, and an unknown id changes nothing.
TEST_P(ProgressRulesTest, ChaptersMoveThroughTheirLifeCycle)
{
    struct Step {
        const char* action; // "update" or "complete"
        const char* chapter;
        int cpm;
        double accuracy;
        QStringList expected; // ch1, ch2, ch3 afterwards
        bool ch1Completed;
    };
    // A NaN accuracy leaves the best accuracy alone while a higher cpm still raises the best cpm
    // (97.5 stays, 40 becomes 50).
    const double NaN = std::numeric_limits<double>::quiet_NaN();
    const Step steps[] = {
        {"", "", 0, 0, {"ch1 available - -", "ch2 locked - -", "ch3 locked - -"}, false},
        {"update", "ch1", 40, 95.0, {"ch1 inProgress 95 40", "ch2 locked - -", "ch3 locked - -"}, false},
        {"update", "ch1", 30, 97.5, {"ch1 inProgress 97.5 40", "ch2 locked - -", "ch3 locked - -"}, false},
        {"update", "ch1", 50, NaN, {"ch1 inProgress 97.5 50", "ch2 locked - -", "ch3 locked - -"}, false},
        {"complete", "ch1", 30, 80.0, {"ch1 completed 80 30", "ch2 available - -", "ch3 locked - -"}, true},
        {"update", "ch2", 20, 70.0, {"ch1 completed 80 30", "ch2 inProgress 70 20", "ch3 locked - -"}, true},
        {"complete",
         "ch1",
         35,
         85.0,
         {"ch1 completed 85 35", "ch2 inProgress 70 20", "ch3 locked - -"},
         true},
        {"update",
         "ch1",
         10,
         10.0,
         {"ch1 inProgress 85 35", "ch2 inProgress 70 20", "ch3 locked - -"},
         false},
        {"complete",
         "ch2",
         25,
         75.0,
         {"ch1 inProgress 85 35", "ch2 completed 75 25", "ch3 available - -"},
         false},
        {"complete",
         "ch3",
         25,
         75.0,
         {"ch1 inProgress 85 35", "ch2 completed 75 25", "ch3 completed 75 25"},
         false},
        {"update",
         "ch9",
         99,
         99.0,
         {"ch1 inProgress 85 35", "ch2 completed 75 25", "ch3 completed 75 25"},
         false},
    };
    // The first step has no action and checks the starting state: ch1 available, the others
    // locked.
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.action) + " " + s.chapter);
        if (QByteArray(s.action) == "update")
            repo->updateChapterMetrics(QString::fromLatin1(s.chapter), s.cpm, s.accuracy);
        else if (QByteArray(s.action) == "complete")
            repo->completeChapter(QString::fromLatin1(s.chapter), s.cpm, s.accuracy);
        QStringList lines;
        for (const ChapterProgress& c : repo->getChapters())
            lines << chapterLine(c.chapterId);
        EXPECT_EQ(lines, s.expected);
        // isChapterCompleted follows ch1 alone; it turns false again once ch1 is set back to
        // inProgress, even after ch2 and ch3 are completed.
        EXPECT_EQ(repo->isChapterCompleted(), s.ch1Completed);
    }
    EXPECT_EQ(chapterLine(QStringLiteral("ch9")), "none");
}

TEST_P(ProgressRulesTest, TheLastStageResultWinsAndNamesAreKeptExactly)
{
    // Quotes, SQL text and non-ASCII characters must be stored and found verbatim.
    const QString unit = QStringLiteral("pep-3a'u1\"; DROP TABLE stage_progress;--单元");
    repo->saveStageResult(unit, 1, 3, 120, 98.0);
    repo->saveStageResult(unit, 1, 1, 40, 60.0);
    repo->saveStageResult(unit, 2, 2, 80, 80.0);
    repo->saveStageResult(QStringLiteral("other"), 1, 3, 90, 90.0);

    // Stage 1 drops from 3 to 1 star because the last result wins; the shorter "pep-3a" matches
    // nothing, so lookups are exact. Three distinct unit and stage pairs exist.
    EXPECT_EQ(repo->getStageStars(unit), (QMap<int, int>{{1, 1}, {2, 2}}));
    EXPECT_EQ(repo->getStageStars(QStringLiteral("other")), (QMap<int, int>{{1, 3}}));
    EXPECT_TRUE(repo->getStageStars(QStringLiteral("pep-3a")).isEmpty());
    EXPECT_EQ(repo->progressSnapshot().stageCount, 3);
}

TEST_P(ProgressRulesTest, SessionsAreLoggedWithTheirStartAndReadNewestFirst)
{
    const QString ref = QStringLiteral("it's \"家\"");
    // The start time is the logging moment minus the duration. With T as the first log time,
    // practice starts at T-90000, academy at T+1000-5000, and adventure at T+2000-200000.
    repo->logSession(QStringLiteral("practice"), ref, 90'000, 31, 97.25);
    clock.advance(1000);
    repo->logSession(QStringLiteral("academy"), std::nullopt, 5'000, 40, 100.0);
    clock.advance(1000);
    // Started before the first one although logged last.
    repo->logSession(QStringLiteral("adventure"), QStringLiteral("u1:2"), 200'000, 12, 50.0);

    const QList<SessionRow> recent = repo->recentSessions();
    QStringList order;
    for (const SessionRow& r : recent)
        order << r.value("module").toString();
    // SQLite orders by start, memory by the moment of logging.
    EXPECT_EQ(order, GetParam() ? QStringList({"academy", "practice", "adventure"})
                                : QStringList({"adventure", "academy", "practice"}));
    const SessionRow& practice = recent[order.indexOf("practice")];
    EXPECT_EQ(practice.value("module"), "practice");
    EXPECT_EQ(practice.value("ref_id"), ref);
    // The clock now stands at T+2000, so T-90000 is written as now-2000-90000.
    EXPECT_EQ(practice.value("started_at").toLongLong(), clock.nowMs() - 2000 - 90'000);
    EXPECT_EQ(practice.value("duration_ms").toLongLong(), 90'000);
    EXPECT_EQ(practice.value("cpm").toInt(), 31);
    EXPECT_EQ(practice.value("accuracy").toDouble(), 97.25);
    // A nullopt ref id reads back as a null value.
    EXPECT_TRUE(recent[order.indexOf("academy")].value("ref_id").isNull());

    // The keys come back sorted; rows from the file also carry the id and meta columns.
    QStringList keys{"accuracy", "cpm", "duration_ms", "module", "ref_id", "started_at"};
    if (GetParam())
        keys = QStringList{"accuracy", "cpm", "duration_ms", "id", "meta", "module", "ref_id", "started_at"};
    EXPECT_EQ(practice.keys(), keys);
    if (GetParam()) {
        EXPECT_TRUE(practice.value("meta").isNull());
        EXPECT_GT(practice.value("id").toLongLong(), 0);
    }

    // Since the practice session began: oldest first from SQLite, newest first from memory.
    QStringList modules;
    // The bound is practice's own start and is included, which keeps practice and academy and
    // drops adventure, which started earlier.
    for (const SessionRow& r : repo->sessionsSince(clock.nowMs() - 2000 - 90'000))
        modules << r.value("module").toString();
    EXPECT_EQ(modules,
              GetParam() ? QStringList({"practice", "academy"}) : QStringList({"academy", "practice"}));
}

TEST_P(ProgressRulesTest, RecentSessionsAreTheNewestTwenty)
{
    // 51 sessions are logged ten seconds apart, with refs 0 to 50.
    for (int i = 0; i < 51; ++i) {
        repo->logSession(QStringLiteral("practice"), QString::number(i), 1000, i, 90.0);
        clock.advance(10'000);
    }
    const QList<SessionRow> recent = repo->recentSessions();
    ASSERT_EQ(recent.size(), 20);
    EXPECT_EQ(recent.first().value("ref_id"), "50");
    // The newest 20 are refs 50 down to 31.
    EXPECT_EQ(recent.last().value("ref_id"), "31");
    EXPECT_EQ(repo->progressSnapshot().sessionCount, GetParam() ? 51 : 50); // memory keeps the newest 50
}

TEST_P(ProgressRulesTest, TodaySummaryCountsSinceLocalMidnight)
{
    // With no sessions everything is zero and the elapsed time is "00:00".
    EXPECT_EQ(repo->todaySummary(), (TodaySummary{0, 0, "00:00", 0}));

    clock.setMs(localMs(2026, 3, 9, 23, 59));
    repo->logSession(QStringLiteral("practice"), std::nullopt, 1000, 200, 10.0); // yesterday
    clock.setMs(localMs(2026, 3, 10, 0, 2));
    repo->logSession(QStringLiteral("practice"), std::nullopt, 65'000, 31, 90.0); // started 00:00:55
    clock.setMs(localMs(2026, 3, 10, 9));
    repo->logSession(QStringLiteral("academy"), std::nullopt, 60'000, 32, 95.0);
    // Only the two sessions since local midnight count: (90+95)/2 = 92.5 rounds to 93, (31+32)/2 =
    // 31.5 rounds to 32, and 65 s + 60 s gives "02:05".
    EXPECT_EQ(repo->todaySummary(), (TodaySummary{93, 32, "02:05", 2})); // 92.5 and 31.5 round up

    repo->logSession(QStringLiteral("academy"), std::nullopt, 4'530'000 - 125'000, 32, 95.0);
    // The added duration brings the total to 4,530 s; minutes do not roll over into hours, so this
    // reads "75:30".
    EXPECT_EQ(repo->todaySummary().elapsed, "75:30");
}

TEST_P(ProgressRulesTest, DailyStatsCoverSevenLocalDays)
{
    const struct {
        int day, hour, cpm;
        double accuracy;
    } sessions[] = {
        {2, 12, 99, 99.0},                    // eight days before the 10th: counted nowhere
        {4, 0, 10, 50.0},  {4, 23, 21, 60.0}, // first of the seven days
        {8, 12, 30, 80.0},                    // two days ago
        {10, 8, 40, 90.5}, {10, 9, 41, 90.0}, // today
    };
    for (const auto& s : sessions) {
        // Each session is logged at half past the given hour with zero duration, so it starts at
        // the logging moment.
        clock.setMs(localMs(2026, 3, s.day, s.hour, 30));
        repo->logSession(QStringLiteral("practice"), std::nullopt, 0, s.cpm, s.accuracy);
    }
    clock.setMs(localMs(2026, 3, 10, 15));
    QList<DailyStat> expected;
    // Seven local midnights, the 4th to the 10th, with zero entries for days without sessions.
    for (int day = 4; day <= 10; ++day)
        expected.append(DailyStat{QDateTime(QDate(2026, 3, day), QTime(0, 0)), 0, 0, 0});
    // Day 4 averages cpm 10 and 21 to 15.5, rounded up to 16, and accuracy 50 and 60 to 55; its
    // 00:30 session shows the window opens exactly at midnight.
    expected[0] = DailyStat{expected[0].date, 2, 16, 55}; // 15.5 and 55 round half up
    expected[4] = DailyStat{expected[4].date, 1, 30, 80};
    expected[6] = DailyStat{expected[6].date, 2, 41, 90}; // 40.5 -> 41, 90.25 -> 90
    EXPECT_EQ(repo->dailyStats(), expected);
}

TEST_P(ProgressRulesTest, AnEmptyChildHasNoProgressToShow)
{
    const ProgressSnapshot s = repo->progressSnapshot();
    // Fields: completed chapters, in-progress chapters, session count, stage count, and whether
    // the backend persists.
    EXPECT_EQ(s, (ProgressSnapshot{{}, {}, 0, 0, GetParam()}));
    EXPECT_FALSE(s.hasAnyProgress());
    // An empty child gets a fixed line of its own.
    EXPECT_EQ(s.summaryLine(), "尚无练习记录，注册后可长期保存进度");
}

TEST_P(ProgressRulesTest, SnapshotSumsUpChaptersSessionsAndStages)
{
    repo->completeChapter(QStringLiteral("ch1"), 30, 90.0);
    // Completing ch1 unlocks ch2, and this update moves it to inProgress, so each list holds one
    // chapter.
    repo->updateChapterMetrics(QStringLiteral("ch2"), 30, 90.0);
    for (int i = 0; i < 3; ++i)
        repo->logSession(QStringLiteral("academy"), QStringLiteral("ch1:assessment"), 1000, 30, 90.0);
    repo->saveStageResult(QStringLiteral("u1"), 0, 2, 10, 80.0);
    repo->saveStageResult(QStringLiteral("u1"), 1, 3, 10, 80.0);
    const ProgressSnapshot s = repo->progressSnapshot();
    EXPECT_EQ(s, (ProgressSnapshot{{"ch1"}, {"ch2"}, 3, 2, GetParam()}));
    EXPECT_EQ(s.summaryLine(), "已完成 ch1 · 学习中 ch2 · 3 次练习记录 · 冒险通关 2 关");
}

// --- Differences between the file and the store ---------------------------------

using ProgressRepositoryTest = ProgressStorageTest;

// Completing an unknown chapter is ignored by the file but stored as completed in memory. That
// extra row stays out of getChapters and of the completed list, so both still reflect only the
// three known chapters.
TEST_F(ProgressRepositoryTest, UnknownChaptersAreCreatedOnlyInMemory)
{
    const auto file = ProgressRepository::open(QStringLiteral("guest"));
    const auto memory = ProgressRepository::inMemory();
    for (const auto& repo : {file, memory})
        repo->completeChapter(QStringLiteral("ch9"), 30, 90.0);
    EXPECT_FALSE(file->getChapter(QStringLiteral("ch9")).has_value());
    ASSERT_TRUE(memory->getChapter(QStringLiteral("ch9")).has_value());
    EXPECT_EQ(memory->getChapter(QStringLiteral("ch9"))->status, ChapterStatus::completed);
    EXPECT_EQ(memory->getChapters().size(), 3);
    EXPECT_EQ(memory->progressSnapshot().completedChapters, QStringList());
}

TEST_F(ProgressRepositoryTest, MissingAndOddRowsInTheFile)
{
    FakeClock clock;
    const auto repo = ProgressRepository::open(QStringLiteral("guest"));
    const QString path = dataFile(QStringLiteral("keypip_guest.db"));
    // Each raw edit makes one odd case: a missing row, an unknown status text, and best values on
    // a locked chapter.
    rawQuery(path, "DELETE FROM chapter_progress WHERE chapter_id = 'ch1'");
    rawQuery(path, "UPDATE chapter_progress SET status = 'frozen' WHERE chapter_id = 'ch3'");
    rawQuery(path,
             "UPDATE chapter_progress SET best_accuracy = 50.5, best_cpm = 20 WHERE chapter_id = 'ch2'");

    EXPECT_EQ(repo->getChapters()[0].status, ChapterStatus::locked); // missing row reads as locked
    EXPECT_EQ(repo->getChapters()[2].status, ChapterStatus::locked); // unknown status text too
    // An update on a missing chapter does not create its row.
    repo->updateChapterMetrics(QStringLiteral("ch1"), 30, 90.0);
    EXPECT_FALSE(repo->getChapter(QStringLiteral("ch1")).has_value()); // not created

    clock.advance(5000);
    // Completing the missing ch1 still moves ch2 to available, keeping its 50.5 and 20 and
    // stamping the current time.
    repo->completeChapter(QStringLiteral("ch1"), 30, 90.0); // still unlocks ch2, keeping its best values
    const QList<QVariantList> ch2 = rawQuery(
        path,
        "SELECT status, best_accuracy, best_cpm, updated_at FROM chapter_progress WHERE chapter_id = 'ch2'");
    EXPECT_EQ(ch2.value(0), (QVariantList{"available", 50.5, 20, clock.nowMs()}));

    // Parsing is case-sensitive, and any text it does not know becomes locked.
    EXPECT_EQ(ProgressRepository::parseStatus("inProgress"), ChapterStatus::inProgress);
    EXPECT_EQ(ProgressRepository::parseStatus("InProgress"), ChapterStatus::locked);
}

TEST_F(ProgressRepositoryTest, StageRowsKeepScoreAccuracyAndTimeOnlyInTheFile)
{
    FakeClock clock;
    const auto repo = ProgressRepository::open(QStringLiteral("guest"));
    const QString unit = QStringLiteral("三年级'上\"");
    // The file stores the verbatim unit id, score, accuracy and the clock time as completed_at.
    repo->saveStageResult(unit, 4, 2, 150, 87.5);
    const QList<QVariantList> rows =
        rawQuery(dataFile(QStringLiteral("keypip_guest.db")),
                 "SELECT unit_id, stage_index, stars, best_score, best_accuracy, "
                 "completed_at FROM stage_progress");
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0], (QVariantList{unit, 4, 2, 150, 87.5, clock.nowMs()}));
}

TEST_F(ProgressRepositoryTest, RecentSessionsAreTheLatestStartsWhateverTheLoggingOrder)
{
    FakeClock clock(1'800'000'000'000);
    const auto repo = ProgressRepository::open(QStringLiteral("guest"));
    const QString path = dataFile(QStringLiteral("keypip_guest.db"));
    // The fixed seeds make the random sequences repeatable.
    for (quint32 seed : {1u, 2u}) {
        SCOPED_TRACE(seed);
        rawQuery(path, "DELETE FROM learning_sessions");
        QRandomGenerator rng(seed);
        for (int i = 0; i < 45; ++i) {
            // Long sessions logged late start early; a clock set back logs
            // late rows "in the past".
            clock.advance(rng.bounded(7) == 0 ? -1'200'000 : 30'000);
            const qint64 duration = rng.bounded(5) == 0 ? 7'200'000 : rng.bounded(60'000);
            repo->logSession(QStringLiteral("practice"), QString::number(i), duration, 30, 90.0);
        }
        QList<qint64> expected;
        // The expected list is the file's own newest 20 starts, in the order SQLite gives them.
        for (const QVariantList& r :
             rawQuery(path, "SELECT started_at FROM learning_sessions ORDER BY started_at DESC LIMIT 20"))
            expected << r[0].toLongLong();
        QList<qint64> actual;
        for (const SessionRow& r : repo->recentSessions())
            actual << r.value("started_at").toLongLong();
        EXPECT_EQ(actual, expected);
    }
}

TEST_F(ProgressRepositoryTest, AClosedDatabaseReportsErrors)
{
    const auto repo = ProgressRepository::open(QStringLiteral("child_1"));
    // Opening another child's database closes child_1's file under the existing repository.
    AppDatabase::openForChild(QStringLiteral("child_2")); // a switch closes child_1's file
    EXPECT_THROW(repo->getChapters(), StorageError);
    EXPECT_THROW(repo->logSession(QStringLiteral("practice"), std::nullopt, 1, 1, 1.0), StorageError);
    // The error message must mention "closed".
    try {
        repo->recentSessions();
        FAIL();
    } catch (const StorageError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("closed")));
    }
}

TEST_F(ProgressRepositoryTest, WeekKeysAreLocalMidnightsAcrossDaylightSavingChanges)
{
    ScopedTimeZone berlin("Europe/Berlin");
    // An offset of two hours at midsummer shows the zone data loaded; without it the test fails
    // with a message.
    ASSERT_EQ(QDateTime(QDate(2024, 7, 1), QTime(12, 0)).offsetFromUtc(), 7200)
        << "no Europe/Berlin zone data";
    const auto repo = ProgressRepository::open(QStringLiteral("guest"));
    FakeClock clock;
    // Today, then the six days before, each holding one session in its first
    // and one in its last half hour; 24-hour steps back from today's midnight
    // would land an hour off every midnight before the change.
    const struct {
        const char* name;
        QDate today;
    } cases[] = {{"summer time ends (25-hour day)", QDate(2024, 10, 29)},
                 {"summer time starts (23-hour day)", QDate(2024, 4, 2)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rawQuery(dataFile(QStringLiteral("keypip_guest.db")), "DELETE FROM learning_sessions");
        // Eight days back, each with sessions at 00:10 and 23:50 and cpm equal to the day's
        // distance from today, so every day has a unique average.
        for (int back = 0; back < 8; ++back) {
            const QDate day = c.today.addDays(-back);
            for (const QTime& t : {QTime(0, 10), QTime(23, 50)}) {
                clock.setMs(QDateTime(day, t).toMSecsSinceEpoch());
                repo->logSession(QStringLiteral("practice"), std::nullopt, 0, back, 90.0);
            }
        }
        // The two cases place the 25-hour and the 23-hour day inside the seven-day window.
        clock.setMs(QDateTime(c.today, QTime(23, 55)).toMSecsSinceEpoch());
        const QList<DailyStat> stats = repo->dailyStats();
        ASSERT_EQ(stats.size(), 7);
        for (int i = 0; i < 7; ++i) {
            const int back = 6 - i;
            EXPECT_EQ(stats[i].date, QDateTime(c.today.addDays(-back), QTime(0, 0))) << i;
            EXPECT_EQ(stats[i].date.time(), QTime(0, 0)) << i;
            EXPECT_EQ(stats[i].sessionCount, 2) << i;
            // The oldest of the eight days is left out, and each remaining day holds exactly its
            // own two sessions.
            EXPECT_EQ(stats[i].avgCpm, back) << i;
        }
        // Only today's two sessions count toward the summary.
        EXPECT_EQ(repo->todaySummary().sessionCount, 2);
    }
}

// --- Cloud snapshot ------------------------------------------------------------

TEST_F(ProgressRepositoryTest, ExportCarriesEveryRowAndTheMomentItWasMade)
{
    // The file is created at 1,000,000, which becomes the seeded chapters' updated_at; ch3,
    // untouched afterwards, keeps that time.
    FakeClock clock(1'000'000);
    const auto repo = ProgressRepository::open(QStringLiteral("child_1"));
    clock.setMs(2'000'000);
    // Completing ch1 at 2,000,000 stamps ch1 and the unlocked ch2; the stage gets the same
    // completion time.
    repo->completeChapter(QStringLiteral("ch1"), 30, 88.5);
    repo->saveStageResult(QStringLiteral("u1"), 2, 3, 150, 99.0);
    clock.setMs(3'000'000);

    // The export's client time is the clock at export (3,000,000), and its server time stays 0.
    const CloudProgressSnapshot s = repo->exportCloudSnapshot(QStringLiteral("child_1"));
    const CloudProgressSnapshot expected{"child_1",
                                         {{"ch1", "completed", 88.5, 30, 2'000'000},
                                          {"ch2", "available", {}, {}, 2'000'000},
                                          {"ch3", "locked", {}, {}, 1'000'000}},
                                         {{"u1", 2, 3, 150, 99.0, 2'000'000}},
                                         3'000'000,
                                         0};
    EXPECT_EQ(s, expected);
    EXPECT_EQ(s.serverUpdatedAt, 0);

    const auto memory = ProgressRepository::inMemory();
    memory->completeChapter(QStringLiteral("ch1"), 30, 88.5);
    // The memory backend exports only the given id with empty lists and zero time.
    EXPECT_EQ(memory->exportCloudSnapshot(QStringLiteral("guest")),
              (CloudProgressSnapshot{"guest", {}, {}, 0, 0}));
}

TEST_F(ProgressRepositoryTest, ImportLetsTheCloudWinTiesAndAlwaysReplacesStages)
{
    // The file is opened at 5,000, so every local chapter row carries updated_at 5,000.
    FakeClock clock(5'000);
    const auto repo = ProgressRepository::open(QStringLiteral("child_1"));
    repo->saveStageResult(QStringLiteral("u1"), 1, 3, 300, 100.0);
    repo->saveStageResult(QStringLiteral("u1"), 2, 2, 200, 90.0);

    // The cloud rows cover each case: a tie, an older row, and a newer row with an unknown status.
    const CloudProgressSnapshot cloud{
        "child_1",
        {{"ch1", "completed", 91.0, 33, 5'000}, // same time: cloud wins
         {"ch2", "completed", 91.0, 33, 4'999}, // older: local kept
         {"ch3", "mystery", {}, {}, 9'000}},    // newer, odd status stored as received
        {{"u1", 1, 1, 10, {}, 7'000}},          // fewer stars still replace
        9'999,
        10'000};
    repo->importCloudSnapshot(cloud);

    const QString path = dataFile(QStringLiteral("keypip_child_1.db"));
    const QList<QVariantList> chapters = rawQuery(
        path,
        "SELECT chapter_id, status, best_accuracy, best_cpm, updated_at FROM chapter_progress ORDER BY 1");
    ASSERT_EQ(chapters.size(), 3);
    // On the tie, the cloud's values replace the local ones.
    EXPECT_EQ(chapters[0], (QVariantList{"ch1", "completed", 91.0, 33, 5'000}));
    // The cloud's older ch2 is ignored, so the local locked row and its time stay.
    EXPECT_EQ(chapters[1], (QVariantList{"ch2", "locked", QVariant(), QVariant(), 5'000}));
    EXPECT_EQ(chapters[2], (QVariantList{"ch3", "mystery", QVariant(), QVariant(), 9'000}));
    // "mystery" is stored as text but reads back as locked.
    EXPECT_EQ(repo->getChapters()[2].status, ChapterStatus::locked);
    // The cloud's stage 1 replaces the local one despite fewer stars, and stage 2, absent from the
    // cloud, stays.
    EXPECT_EQ(repo->getStageStars(QStringLiteral("u1")), (QMap<int, int>{{1, 1}, {2, 2}})); // stage 2 kept
    EXPECT_EQ(
        rawQuery(path, "SELECT best_accuracy IS NULL, completed_at FROM stage_progress WHERE stage_index = 1")
            .value(0),
        (QVariantList{1, 7'000}));

    const auto memory = ProgressRepository::inMemory();
    memory->importCloudSnapshot(cloud);
    // Import into memory leaves no progress behind.
    EXPECT_FALSE(memory->progressSnapshot().hasAnyProgress());
}

TEST_F(ProgressRepositoryTest, ASnapshotMovesProgressToAnotherChild)
{
    FakeClock clock(500);
    // child_2's rows get time 500, older than child_1's rows at 1,000, so the import takes the
    // cloud side.
    ProgressRepository::open(QStringLiteral("child_2")); // an older file to import into
    clock.setMs(1'000);
    const auto a = ProgressRepository::open(QStringLiteral("child_1"));
    a->updateChapterMetrics(QStringLiteral("ch1"), 20, 60.0);
    a->saveStageResult(QStringLiteral("單元 'x'"), 0, 2, 50, 70.0);
    clock.setMs(2'000);
    const CloudProgressSnapshot exported = a->exportCloudSnapshot(QStringLiteral("child_1"));

    const auto b = ProgressRepository::open(QStringLiteral("child_2"));
    // The snapshot goes through the wire form and back, which drops the stage completion time.
    b->importCloudSnapshot(CloudProgressSnapshot::fromApiJson(exported.toApiJson()));
    CloudProgressSnapshot again = b->exportCloudSnapshot(QStringLiteral("child_1"));
    // The wire form carries no completion time.
    ASSERT_EQ(again.stages.size(), 1);
    EXPECT_EQ(again.stages[0].completedAt, 0);
    // Once that time is restored, the re-export must equal the original export, clock and client
    // time included.
    again.stages[0].completedAt = exported.stages[0].completedAt;
    EXPECT_EQ(again, exported);
}
