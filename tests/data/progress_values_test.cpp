/*
 * Checks three small value helpers used for progress display. Chapter status ids round-trip by
 * their exact camel-case name. The snapshot's summary line joins only the parts that apply. Total
 * elapsed time renders as minutes and seconds with no hour rollover.
 */
#include "domain/progress/chapter_status.h"
#include "domain/progress/progress_snapshot.h"
#include "domain/stats/session_stats.h"

#include <gtest/gtest.h>

using namespace keypip;

TEST(ProgressValuesTest, ChapterStatusIsStoredByName)
{
    for (ChapterStatus s : {ChapterStatus::locked, ChapterStatus::available, ChapterStatus::inProgress,
                            ChapterStatus::completed})
        EXPECT_EQ(fromId<ChapterStatus>(id(s)), s);
    EXPECT_EQ(id(ChapterStatus::inProgress), "inProgress");
    // The snake-case spelling is rejected, so stored ids must match the enum name exactly.
    EXPECT_FALSE(fromId<ChapterStatus>("in_progress").has_value());
}

TEST(ProgressValuesTest, SummaryLineNamesWhatApplies)
{
    // Each case pairs a snapshot with whether it counts as progress and the exact line it should
    // give; a single practice record or cleared level alone is enough to count.
    const struct {
        ProgressSnapshot snapshot;
        bool any;
        const char* line;
    } cases[] = {
        {{{}, {}, 0, 0, true}, false, "尚无练习记录，注册后可长期保存进度"},
        {{{"ch1"}, {}, 3, 2, true}, true, "已完成 ch1 · 3 次练习记录 · 冒险通关 2 关"},
        {{{"ch1", "ch2"}, {"ch3"}, 0, 0, false}, true, "已完成 ch1、ch2 · 学习中 ch3"},
        {{{}, {}, 0, 1, false}, true, "冒险通关 1 关"},
        {{{}, {}, 1, 0, false}, true, "1 次练习记录"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.snapshot.hasAnyProgress(), c.any) << c.line;
        EXPECT_EQ(c.snapshot.summaryLine(), QString::fromUtf8(c.line));
    }
}

TEST(ProgressValuesTest, TotalTimeIsMinutesAndSeconds)
{
    const struct {
        qint64 ms;
        const char* text;
    } cases[] = {
        {0, "00:00"}, {59'999, "00:59"}, {125'000, "02:05"}, {4'530'000, "75:30"}, {6'000'000, "100:00"}};
    for (const auto& c : cases)
        EXPECT_EQ(formatTotalElapsed(c.ms), c.text) << c.ms;
}
