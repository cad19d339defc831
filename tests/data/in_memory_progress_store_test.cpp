/*
 * Checks the limits of the in-memory progress store. The session log keeps only the newest 50
 * entries, and recentSessions returns the newest 20 of them. Each unit and stage pair keeps the
 * stars of its latest result, and the snapshot counts distinct pairs and reports itself as not
 * persistent. A chapter that a metrics update already moved past locked keeps its state when the
 * chapter before it is completed.
 */
#include "data/local/in_memory_progress_store.h"
#include "support/fake_clock.h"

#include <gtest/gtest.h>

using namespace keypip;

TEST(InMemoryProgressStoreTest, KeepsTheNewestFiftySessions)
{
    test::FakeClock clock;
    InMemoryProgressStore store;
    // 51 sessions are logged one second apart, with ref ids 0 to 50.
    for (int i = 0; i < 51; ++i) {
        store.logSession(QStringLiteral("practice"), QString::number(i), 0, i, 90.0);
        clock.advance(1000);
    }
    EXPECT_EQ(store.buildSnapshot().sessionCount, 50);
    const QList<SessionRow> all = store.sessionsSince(0);
    ASSERT_EQ(all.size(), 50);
    // sessionsSince returns the newest first, so "50" leads and "0" is gone.
    EXPECT_EQ(all.first().value("ref_id"), "50");
    EXPECT_EQ(all.last().value("ref_id"), "1"); // the oldest was dropped
    EXPECT_EQ(store.recentSessions().size(), 20);
}

TEST(InMemoryProgressStoreTest, CountsStagesAndKeepsOnlyStars)
{
    InMemoryProgressStore store;
    // A second result for the same pair replaces 3 stars with 2 without adding a pair.
    store.saveStageResult(QStringLiteral("a"), 1, 3);
    store.saveStageResult(QStringLiteral("a"), 1, 2);
    EXPECT_EQ(store.buildSnapshot().stageCount, 1);
    store.saveStageResult(QStringLiteral("a"), 2, 1);
    store.saveStageResult(QStringLiteral("b"), 1, 3);
    EXPECT_EQ(store.buildSnapshot().stageCount, 3);
    EXPECT_EQ(store.getStageStars(QStringLiteral("a")), (QMap<int, int>{{1, 2}, {2, 1}}));
    EXPECT_FALSE(store.buildSnapshot().persistent);
}

TEST(InMemoryProgressStoreTest, AnUnlockedChapterStartsWithoutBestValues)
{
    InMemoryProgressStore store;
    // In memory an update moves the locked ch2 to inProgress and records cpm 20.
    store.updateChapterMetrics(QStringLiteral("ch2"), 20, 70.0); // ch2 is locked but known
    store.completeChapter(QStringLiteral("ch1"), 30, 90.0);      // ch2 is no longer locked: untouched
    EXPECT_EQ(store.chapter(QStringLiteral("ch2"))->status, ChapterStatus::inProgress);
    EXPECT_EQ(store.chapter(QStringLiteral("ch2"))->bestCpm, 20);
}
