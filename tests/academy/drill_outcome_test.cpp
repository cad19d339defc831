/*
 * Checks the academy drill helpers. It covers which pass mark applies for the young band or the
 * older one, which result dialog each segment outcome produces, and how one chapter leads to the
 * next and then to graduation. A small helper reduces a dialog's buttons to their labels, so each
 * case can compare the title, body and button texts at once.
 */
#include "domain/academy/drill_outcome.h"

#include <gtest/gtest.h>

using namespace keypip;

namespace {

// Keeps the labels in the dialog's own button order, so a swapped pair of buttons fails the
// comparison as surely as a wrong text.
QStringList labels(const DialogSpec& d)
{
    QStringList out;
    for (const DialogButtonSpec& b : d.buttons)
        out << b.label;
    return out;
}

} // namespace

TEST(DrillOutcomeTest, PassMarkFollowsTheAgeBand)
{
    ChapterDrill drill;
    drill.passAccuracy = 0.9;
    drill.passAccuracyYoung = 0.85;
    EXPECT_DOUBLE_EQ(drillPassMarkPercent(&drill, true), 85.0);
    EXPECT_DOUBLE_EQ(drillPassMarkPercent(&drill, false), 90.0);
    // A null drill gives 90 even when the young band is asked for, so the fallback never reads the
    // young threshold.
    EXPECT_DOUBLE_EQ(drillPassMarkPercent(nullptr, true), 90.0);

    DrillSegmentOutcome o{.isAssessment = true, .passMark = drillPassMarkPercent(&drill, true)};
    // The boundary is inclusive: 85.0 against a mark of 85 passes, and 84.9 fails.
    for (const auto& [accuracy, passes] : {std::pair{85.0, true}, {84.9, false}, {100.0, true}}) {
        o.accuracy = accuracy;
        EXPECT_EQ(o.passed(), passes) << accuracy;
    }
}

TEST(DrillOutcomeTest, ResultDialogCases)
{
    struct Case {
        DrillSegmentOutcome outcome;
        const char* title;
        const char* body;
        QStringList buttons;
    };
    // Bodies show accuracy rounded to a whole percent, so 92.5 shows 93 and 84.4 shows 84. A plain
    // segment picks its one button from hasNext. A passed assessment appends the badge,
    // next-chapter or graduation lines, and a failed one offers a retry.
    const Case cases[] = {
        {{.isAssessment = false, .hasNext = true, .accuracy = 92.5, .cpm = 40}, "本段完成",
         "准确率 93% · 速度 40 CPM", {"继续"}},
        {{.isAssessment = false, .hasNext = false, .accuracy = 80, .cpm = 12}, "本段完成",
         "准确率 80% · 速度 12 CPM", {"完成"}},
        {{.isAssessment = true, .hasNext = false, .accuracy = 95, .cpm = 30, .passMark = 90,
          .completionBadge = QString("🐣 小达人"), .nextChapterId = QString("ch2")},
         "章节测验通过！",
         "准确率 95%（及格线 90%）\n速度 30 CPM\n\n获得徽章：🐣 小达人\n\n已解锁下一章：ch2", {"完成"}},
        {{.isAssessment = true, .hasNext = false, .accuracy = 90, .cpm = 30, .passMark = 85,
          .graduates = true},
         "章节测验通过！", "准确率 90%（及格线 85%）\n速度 30 CPM\n\n🎓 指法学院 MVP 毕业！可前往单词冒险。",
         {"完成"}},
        {{.isAssessment = true, .hasNext = false, .accuracy = 84.4, .cpm = 20, .passMark = 85},
         "未达到及格线", "准确率 84%，需要 85% 才能通关。\n再练一次测验吧！", {"再练一次", "返回"}},
    };
    for (const Case& c : cases) {
        const DialogSpec d = drillResultDialog(c.outcome);
        EXPECT_EQ(d.title, QString::fromUtf8(c.title));
        EXPECT_EQ(d.body, QString::fromUtf8(c.body));
        EXPECT_EQ(labels(d), c.buttons);
    }
    // The labels alone don't fix what the caller acts on, so the failing case also pins the result
    // codes in button order.
    const DialogSpec failed = drillResultDialog(cases[4].outcome);
    EXPECT_EQ(failed.buttons.at(0).result, "retry");
    EXPECT_EQ(failed.buttons.at(1).result, "ok");
}

TEST(DrillOutcomeTest, NextChapterAndGraduation)
{
    EXPECT_EQ(nextChapterIdAfter("ch1"), QString("ch2"));
    EXPECT_EQ(nextChapterIdAfter("ch2"), QString("ch3"));
    // ch3 has no successor, so the result is empty rather than a made-up id.
    EXPECT_FALSE(nextChapterIdAfter("ch3"));
    // 97.5 is rounded in the body to 98.
    const DialogSpec g = drillGraduationDialog(97.5, 44);
    EXPECT_EQ(g.title, QString::fromUtf8("🎓 指法学院 MVP 毕业！"));
    EXPECT_EQ(g.body, QString::fromUtf8("准确率 98% · 速度 44 CPM\n\n已解锁单词冒险，去海底世界练单词吧！"));
    EXPECT_EQ(labels(g), (QStringList{"返回学院", "去单词冒险"}));
}
